#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/web_request.h"

namespace ClientCore {

/// An exchange that failed, or that ended with an error status.
class WebError : public std::runtime_error {
public:
    explicit WebError(const WebReply& reply) : std::runtime_error(reply.Failure()), status(reply.status) {}

    /// 0 when there was no reply.
    const int status;
};

/// A plain HTTP client for whatever is not the game's server. Each request blocks the calling thread, returns the
/// reply's text and throws `WebError` when it fails.
class WebRequestSugar {
public:
    /// Names and values. They are sent in this order and as they are, with no escaping.
    using Pairs = WebHeaders;

    /// Milliseconds for a whole exchange.
    void SetTimeOut(int milliseconds) { time = milliseconds; }
    void SetAccept(std::string types) { accept = std::move(types); }
    void SetContentType(std::string type) { contentType = std::move(type); }
    void SetCookie(std::shared_ptr<CookieJar> jar) { cookie = std::move(jar); }
    /// `HttpGet` follows redirects whatever this says.
    void SetIsAllowAutoRedirect(bool allow) { allowAutoRedirect = allow; }

    std::string HttpPost(const std::string& url, std::string postdata, const Pairs& header = {}) const;
    std::string HttpPost(const std::string& url, const Pairs& postdata, const Pairs& header = {}) const;
    std::string HttpGet(const std::string& url, const Pairs& querydata = {}) const;

    /// A multipart form: the fields, then the files as "file0", "file1" and so on. `encoding` is the character set of
    /// the fields and the files' names, as iconv calls it.
    std::string HttpUploadFile(const std::string& url, const std::vector<std::filesystem::path>& files,
                               const Pairs& postdata, const std::string& encoding = "UTF-8") const;
    std::string HttpUploadFile(const std::string& url, const std::filesystem::path& file, const Pairs& postdata,
                               const std::string& encoding = "UTF-8") const;

    /// The reply's bytes; null after any failure.
    std::unique_ptr<std::istream> GetResponseImage(const std::string& url) const;

    // Both throw `std::invalid_argument` for a faulty pattern.
    /// The first group of the first match, whatever the case; empty without either.
    static std::string GetStringByRegex(std::string_view html, std::string_view pattern);
    /// Whether it matches anywhere, in this very case.
    static bool VerifyResponseHtml(std::string_view html, std::string_view pattern);

    /// The rule for a server's certificate: the standard validation must report an `error` of 0.
    static bool RemoteCertificateValidate(const void* /*sender*/, std::string_view /*cert*/, std::string_view /*chain*/,
                                          int error) {
        return error == 0;
    }
    /// There is nothing to install: the web client holds every connection to that rule, and has no way to relax it.
    static void SetCertificatePolicy() {}

private:
    WebRequest Request(const std::string& url, std::string method, std::string type) const;

    std::shared_ptr<CookieJar> cookie;
    bool allowAutoRedirect = true;
    std::string contentType = "application/json; charset=utf-8";
    std::string accept = "*/*";
    int time = 50'000'000;
};

}  // namespace ClientCore
