#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

/// The MD5 digest of bytes that are given whole or piece by piece.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Of(std::string_view bytes);
    /// Of the rest of a stream, of any length. Throws when it cannot be read.
    static Digest Of(std::istream& stream);
    /// Two upper-case digits for each byte, with `separator` between them.
    static std::string Hex(std::span<const std::uint8_t> digest, std::string_view separator = "");

    Md5();
    void Add(std::string_view bytes);
    /// Nothing can be added afterwards.
    Digest Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context;
};

namespace Base64 {

std::string Encode(std::string_view bytes);
/// White space is passed over; none for anything else that is not padded Base64.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Base64
