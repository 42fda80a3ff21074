/*
 * Builds the url of each game server call from the address chosen in APP and the given path, and
 * sends it in one of two ways. The asynchronous calls start a short routine that hands an
 * HTTPRequest its signing texts and a wrapped callback; the blocking calls go through
 * WebRequestSugar and sign nothing.
 */
#include "data/http/http.h"

#include <fmt/format.h>

#include "data/http/http_request.h"
#include "data/http/web_request_sugar.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/app.h"
#include "framework/build_settings.h"
#include "framework/coroutiner.h"
#include "framework/toolbox/file_utils.h"
#include "framework/utils/str_utils.h"

namespace ClientCore {

namespace {

// Applies to Post and Get only; the blocking calls pass no timeout.
constexpr int kTimeoutMs = 5000;

std::string BaseUrl() {
    const auto at = [](std::string_view hostSetting, std::string_view rest) {
        return fmt::format("http://{}{}", BuildSettings::Text(hostSetting), rest);
    };
    switch (APP::Ins().httpAddress) {
        case HttpServerAddress::domesticFormal: return at("hosts.domesticFormal", "/api");
        case HttpServerAddress::abroadFormal: return at("hosts.abroadFormal", "/api");
        case HttpServerAddress::Intranet: return at("hosts.Intranet", ":8090");
        case HttpServerAddress::qoz: return at("hosts.qoz", ":8886/zelvane/public/api");
        case HttpServerAddress::us:
        case HttpServerAddress::wub: break;
    }
    return "";
}

HTTPRequest::Completion PassText(HTTP::ReplyHandler callback) {
    return [callback = std::move(callback)](const HTTPResponse& response) {
        if (callback) callback(response.GetResponseText());
    };
}

}  // namespace

void HTTP::HttpAsyncPost(std::string path, std::string json, ReplyHandler callback, bool isAdd) {
    Coroutiner::Start(Post(std::move(path), std::move(json), std::move(callback), isAdd));
}

void HTTP::HttpAsyncGet(std::string path, ReplyHandler callback) {
    Coroutiner::Start(Get(std::move(path), std::move(callback)));
}

Routine HTTP::Post(std::string path, std::string json, ReplyHandler callback, bool isAdd) {
    HTTPRequest request(GetSeverUrl(path), "POST", kTimeoutMs, PassText(std::move(callback)));
    // This refers to the request's own body, so the signature covers the text that is sent. Data
    // added after the hash is made would no longer match it.
    const std::string& body = request.SetPostData(json);
    const std::string salt = BuildSettings::Text("salt");
    // Made once, because the token must be the hash of the same text that goes out as ts.
    const std::string ts = StrUtils::FloatText(float(Time::SinceStart()));
    request.Start(isAdd, StrUtils::UserMd5(salt + body), ts, StrUtils::UserMd5(salt + ts));
    co_await Wait::NextFrame();
}

Routine HTTP::Get(std::string path, ReplyHandler callback) {
    // HTTPRequest turns the method into upper case. The empty texts are not sent, since isadd is
    // false.
    HTTPRequest(GetSeverUrl(path), "Get", kTimeoutMs, PassText(std::move(callback))).Start(false, "", "", "");
    co_await Wait::NextFrame();
}

std::string HTTP::HttpPost(const std::string& path, std::string json) const {
    return WebRequestSugar().HttpPost(GetSeverUrl(path), std::move(json));
}

std::string HTTP::HttpGet(const std::string& path) const {
    return WebRequestSugar().HttpGet(GetSeverUrl(path));
}

std::string HTTP::GetSeverUrl(const std::string& path) const {
    std::string url = BaseUrl() + path;
    Log::Info("地址=" + url);
    return url;
}

std::string HTTP::getFileHash(const std::string& filePath) {
    return FileUtils::getFileHash(filePath);
}

}  // namespace ClientCore
