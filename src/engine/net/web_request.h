#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Names and values, in the order in which they are sent.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// Keeps the cookies of the requests that are given it. Any number of threads may share one.
class CookieJar {
public:
    CookieJar();
    ~CookieJar();

private:
    friend class WebTransfer;

    struct Store;
    std::unique_ptr<Store> store;
};

/// How one exchange ended.
struct WebReply {
    /// It was completed, with a status from 200 to 299.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    /// Why it has not succeeded; empty when it has.
    std::string Failure() const;

    /// Empty when the exchange was completed, with whatever status.
    std::string error;
    /// Of the last reply when redirects were followed; 0 without one.
    int status = 0;
    /// As the server announced it.
    std::optional<std::int64_t> contentLength;
    /// Empty after an error, and for a request with `onData`.
    std::string body;
};

/// One HTTP exchange. Only http and https are spoken, redirects included, and a certificate must be valid. No header
/// is sent but `headers` and those of the protocol itself. The functions are called on the thread of the exchange;
/// an exception that leaves one becomes the reply's error.
struct WebRequest {
    static constexpr std::size_t kDefaultReplyLimit = 16 << 20;

    std::string url;
    std::string method = "GET";
    WebHeaders headers;

    std::string body;
    /// In place of `body`: fills the buffer with what comes next and returns how much that is, 0 at the end.
    std::function<std::size_t(std::span<char> buffer)> readBody;
    /// What `readBody` will give in all. Without it the body is sent in chunks.
    std::optional<std::int64_t> bodyLength;

    /// Asks for the bytes from there to the end. A server that ignores it answers 200 in place of 206.
    std::optional<std::int64_t> rangeStart;
    /// For the whole exchange; 0 is no limit.
    std::chrono::milliseconds timeout{0};
    /// Gives up when nothing moves for this long; 0 is never.
    std::chrono::seconds stallTimeout{0};
    bool followRedirects = true;
    bool keepAlive = false;
    /// "host:port". Empty is the system's proxy, which is never used for this machine itself.
    std::string proxy;
    std::shared_ptr<CookieJar> cookies;

    /// A longer `WebReply::body` is an error.
    std::size_t replyLimit = kDefaultReplyLimit;
    /// Takes the reply's body piece by piece, whatever its size; `head` has the status and the length. False ends the
    /// exchange with an error.
    std::function<bool(const WebReply& head, std::string_view piece)> onData;
    /// The share of the reply that has arrived, when its length is known.
    std::function<void(float share)> onProgress;
    /// A stop ends the exchange with an error.
    std::stop_token cancel;
};
