#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Rpc {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string TextOf(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

/// A part of `bytes`. The bounds may come from a peer: any that do not fit throw `std::out_of_range`.
template <class Byte>
std::span<Byte> Slice(std::span<Byte> bytes, std::int64_t offset, std::int64_t length) {
    if (offset < 0 || length < 0 || length > std::ssize(bytes) - offset) {
        throw std::out_of_range("Index was outside the bounds of the buffer");
    }
    return bytes.subspan(offset, length);
}

template <class T>
std::array<std::uint8_t, sizeof(T)> ToBigEndian(T value) {
    auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::little) std::ranges::reverse(bytes);
    return bytes;
}

/// Reads a number from the first bytes of `source`.
template <class T>
T FromBigEndian(ByteView source) {
    std::array<std::uint8_t, sizeof(T)> bytes;
    std::ranges::copy(Slice(source, 0, sizeof(T)), bytes.begin());
    if constexpr (std::endian::native == std::endian::little) std::ranges::reverse(bytes);
    return std::bit_cast<T>(bytes);
}

}  // namespace Quarn::Rpc
