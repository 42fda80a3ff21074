/*
 * Wraps OpenSSL's MD5 and Base64 routines for strings and streams. Both forms of `Md5::Of` run the
 * same sequence of construct, add and finish, the stream one in chunks so that its length does not
 * matter. Base64 input is checked in full before the library sees it.
 */
#include "engine/core/digest.h"

#include <algorithm>
#include <istream>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>

namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

Md5::Digest Md5::Of(std::string_view bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

Md5::Digest Md5::Of(std::istream& stream) {
    Md5 md5;
    char chunk[16384];
    while (stream.read(chunk, sizeof chunk).gcount() > 0) md5.Add({chunk, std::size_t(stream.gcount())});
    // The last read comes up short and sets the end flag; stopping without that flag means that
    // reading failed.
    if (!stream.eof()) throw std::runtime_error("the stream cannot be read");
    return md5.Finish();
}

std::string Md5::Hex(std::span<const std::uint8_t> digest, std::string_view separator) {
    // The format applies to each byte, not to the whole: 0A and FF joined with ":" give "0A:FF".
    return fmt::format("{:02X}", fmt::join(digest, separator));
}

Md5::Md5() : context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr)) {
        throw std::runtime_error("this system offers no MD5");
    }
}

void Md5::Add(std::string_view bytes) {
    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
}

Md5::Digest Md5::Finish() {
    Digest digest{};
    EVP_DigestFinal_ex(context.get(), digest.data(), nullptr);
    return digest;
}

std::string Base64::Encode(std::string_view bytes) {
    // Every 3 bytes begun take 4 digits: 4 bytes make 8 digits, plus 1 for the terminator, which
    // the resize then cuts off.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // The library adds a terminator.
    text.resize(EVP_EncodeBlock(Bytes(text), Bytes(bytes), int(bytes.size())));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Without padding the search finds nothing, and the minimum turns that into the end of the
    // text.
    const std::size_t end = std::min(digits.find_first_not_of(kBase64Digits), digits.size());
    const std::string_view padding = std::string_view(digits).substr(end);
    if (digits.size() % 4 != 0 || (padding != "" && padding != "=" && padding != "==")) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Bytes(bytes), Bytes(digits), int(digits.size()));
    // The library decodes padding as zero bytes: "TWE=" fills 3 bytes, and dropping one for the
    // "=" leaves "Ma".
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}
