/*
 * Sends each request over a connection made for it alone and turns the result into a plain status
 * and body. The salt is read once, at construction, and goes into the MD5 sums that sign a post.
 * Headers passed to the longer Post go out as they are, so a caller can send ones that Sign would
 * not give.
 */
#include "support/api_client.h"

#include <fstream>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace {

std::string Md5(const std::string& text) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    // Two uppercase digits per byte, with leading zeros: 10 becomes "0A", and the sum is 32
    // characters long.
    return fmt::format("{:02X}", fmt::join(digest, ""));
}

httplib::Client Connect(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_tcp_nodelay(true);
    // Paths go out as written, so a caller has to escape special characters itself.
    client.set_url_encode(false);
    client.set_read_timeout(std::chrono::minutes(1));
    return client;
}

ApiClient::Reply ToReply(const httplib::Result& result) {
    return result ? ApiClient::Reply{result->status, result->body} : ApiClient::Reply{};
}

}  // namespace

ApiClient::ApiClient(int port, const std::filesystem::path& assets)
    : port(port), salt(nlohmann::json::parse(std::ifstream(assets / "settings.json")).at("salt")) {}

ApiClient::Reply ApiClient::Get(const std::string& path) const {
    return ToReply(Connect(port).Get("/api" + path));
}

ApiClient::Reply ApiClient::Post(const std::string& path, const std::string& body, const Headers& headers) const {
    const httplib::Headers all(headers.begin(), headers.end());
    return ToReply(Connect(port).Post("/api" + path, all, body, "application/json; charset=utf-8"));
}

ApiClient::Headers ApiClient::Sign(const std::string& body) const {
    const std::string ts = "12.5";
    // The signature covers the exact bytes of the body, while the token depends on the salt and
    // the time stamp alone.
    return {{"signature", Md5(salt + body)}, {"ts", ts}, {"token", Md5(salt + ts)}};
}

std::filesystem::path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
