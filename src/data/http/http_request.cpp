/*
 * Collects the parts of a request, hands them to WebClient in Start, and turns the reply into an
 * HTTPResponse for the callback. The request object is not needed after that, since everything the
 * reply needs moves into the handler.
 */
#include "data/http/http_request.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/net/web_client.h"

namespace {

constexpr int kOk = 200;
constexpr int kFirstErrorStatus = 400;

void LogOutcome(int status, std::string_view text) {
    Log::Info(fmt::format("Handle Http Callback, code:{0} content{1}", status, text));
}

// A 404 becomes -1 with a reason, a 204 keeps its status with no body or reason, and a 200 to a
// HEAD puts the length into Error, "-1" if unknown. An empty body after a 200 is still present,
// which tells it from a failure.
HTTPResponse Interpret(WebReply reply, bool isHead) {
    if (!reply.error.empty() || reply.status >= kFirstErrorStatus) {
        return {.StatusCode = HTTPRequest::ERR_EXCEPTION, .Error = reply.Failure()};
    }
    if (reply.status != kOk) return {.StatusCode = reply.status};
    if (isHead) return {.StatusCode = kOk, .Error = std::to_string(reply.contentLength.value_or(-1))};
    return {.StatusCode = kOk, .responseBytes = std::move(reply.body)};
}

void Complete(const HTTPRequest::Completion& callback, const HTTPResponse& response) {
    if (!response.responseBytes) LogOutcome(response.StatusCode, response.Error);
    try {
        if (callback) callback(response);
    } catch (const std::exception& error) {
        LogOutcome(HTTPRequest::ERR_EXCEPTION, error.what());
    }
}

}  // namespace

void HTTPResponse::SaveResponseToFile(std::string_view fileName) const {
    if (!responseBytes) return;
    const auto file = Files::Inside(Engine::DataFolder() / "StreamingAssets", fileName);
    if (!file) throw std::invalid_argument(fmt::format("Not a name for a saved reply: {}", fileName));
    Files::Write(*file, *responseBytes);
}

HTTPRequest::HTTPRequest(std::string url, std::string method, int timeout, Completion callback)
    : url(std::move(url)), method(std::move(method)), timeout(timeout), callback(std::move(callback)) {
    // The plain name would be the parameter, already moved from. Start compares with "POST" and
    // "HEAD", so "Post" must become upper case here.
    for (char& letter : this->method) letter = char(std::toupper(static_cast<unsigned char>(letter)));
}

const std::string& HTTPRequest::SetPostData(std::string_view data) {
    // "a=1" and then "b=2" make "a=1&b=2".
    if (!postBuilder.empty()) postBuilder += '&';
    return postBuilder += data;
}

void HTTPRequest::AddPostData(std::string_view key, std::string_view value) {
    // Only the value is encoded; the key goes in as given.
    SetPostData(fmt::format("{}={}", key, UrlEncode(value)));
}

std::string HTTPRequest::UrlEncode(std::string_view value) {
    std::string encoded;
    // The unsigned type keeps bytes above 127 from being formatted as negative numbers: "a b"
    // gives "%61%20%62".
    for (const unsigned char byte : value) encoded += fmt::format("%{:02x}", byte);
    return encoded;
}

void HTTPRequest::Start(bool isadd, std::string signature, std::string ts, std::string token) {
    // A redirect is a failure: following it would hand the signature to another host.
    WebRequest request{
        .url = url, .method = method, .timeout = std::chrono::milliseconds(timeout), .followRedirects = false};
    // This assignment replaces the whole header list, so Content-Type has to be added after it.
    if (isadd)
        request.headers = {{"signature", std::move(signature)}, {"ts", std::move(ts)}, {"token", std::move(token)}};
    if (!ContentType.empty()) request.headers.emplace_back("Content-Type", ContentType);
    if (!proxy.first.empty()) request.proxy = fmt::format("{}:{}", proxy.first, proxy.second);
    if (range != -1) request.rangeStart = range;
    if (method == "POST") request.body = postBuilder;

    // Taking the callback out leaves it empty, so a second Start would send again but report to
    // nobody.
    WebClient::Send(std::move(request), [done = std::exchange(callback, nullptr), isHead = method == "HEAD"](
                                            WebReply reply) { Complete(done, Interpret(std::move(reply), isHead)); });
}
