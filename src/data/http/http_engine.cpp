/*
 * Runs a single GET or POST as a routine over UrlLoad, with the exchange member serving as both
 * the handle and the busy flag.
 */
#include "data/http/http_engine.h"

#include "engine/net/url_load.h"
#include "framework/coroutiner.h"

namespace ClientCore {
namespace {

UrlLoad StartLoad(HTTP_REQUEST_TYPE type, const std::string& url, const std::string& data) {
    // Data "a=1" is added as "?a=1" without any encoding, so the url must not have a query already
    // and the data must come encoded.
    if (type == HTTP_REQUEST_TYPE::Get) return UrlLoad(data.empty() ? url : url + "?" + data);
    return UrlLoad(WebRequest{
        .url = url, .method = "POST", .headers = {{"Content-Type", "application/json; charset=utf-8"}}, .body = data});
}

}  // namespace

void HttpEngine::SendRequest(HTTP_REQUEST_TYPE type, const std::string& url, SuccessCallBack success,
                             const std::string& data, bool, float) {
    if ((type == HTTP_REQUEST_TYPE::Post && data.empty()) || Processing()) return;
    // Exchange takes its texts by value, because it outlives this call and the references given to
    // it.
    exchange = Coroutiner::Start(Exchange(type, url, data, std::move(success)));
}

Routine HttpEngine::Exchange(HTTP_REQUEST_TYPE type, std::string url, std::string data, SuccessCallBack success) {
    const UrlLoad load = StartLoad(type, url, data);
    co_await load.Finished();
    exchange = {};  // Idle already, so that the callback may send the next request.
    if (load.Error().empty() && success) success(load.Text());
}

}  // namespace ClientCore
