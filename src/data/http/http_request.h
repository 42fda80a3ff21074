#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// How one `HTTPRequest` ended.
struct HTTPResponse {
    /// The body, with whatever is not UTF-8 in it left as it came; none after a failure.
    std::optional<std::string> GetResponseText() const { return responseBytes; }
    /// Writes the body, when there is one, into the data folder's "StreamingAssets". Throws when the name would leave
    /// that folder or the file cannot be written.
    void SaveResponseToFile(std::string_view fileName) const;

    int StatusCode = 0;
    std::optional<std::string> responseBytes;
    /// The reason for a failure; empty for a status that is merely not 200. After a HEAD, the content's length.
    std::string Error;
};

/// One request on a connection of its own. It need not outlive `Start`.
class HTTPRequest {
public:
    using Completion = std::function<void(const HTTPResponse&)>;

    /// The status of every failure, statuses from 400 on included.
    static constexpr int ERR_EXCEPTION = -1;

    /// `timeout` is in milliseconds, for the whole exchange.
    HTTPRequest(std::string url, std::string method, int timeout, Completion callback);

    /// Appends to the body, after a "&" when it has text already, and returns the whole body.
    const std::string& SetPostData(std::string_view data);
    void AddPostData(std::string_view key, std::string_view value);
    /// Every byte as "%" and two digits.
    static std::string UrlEncode(std::string_view value);
    void SetProxy(std::string ip, int port) { proxy = {std::move(ip), port}; }

    /// Returns at once. The callback runs once: on the client's thread, or in this call when nothing can be sent.
    /// What it throws is logged. `isadd` sends the three signing headers.
    void Start(bool isadd, std::string signature, std::string ts, std::string token);

    /// The rule that the client applies to every certificate: `sslPolicyErrors` must be 0, for none.
    static bool RemoteCertificateValidationCallback(const void* /*sender*/, std::string_view /*certificate*/,
                                                    std::string_view /*chain*/, int sslPolicyErrors) {
        return sslPolicyErrors == 0;
    }

    std::string ContentType = "application/json; charset=utf-8";

protected:
    /// The first byte wanted, or -1 for all.
    int range = -1;

private:
    std::string url;
    std::string method;
    int timeout;
    Completion callback;
    std::pair<std::string, int> proxy;
    std::string postBuilder;
};
