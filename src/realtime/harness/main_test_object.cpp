/*
 * Loads a web address in a coroutine and logs the reply or the error. The first frame starts the
 * GET; SendPost does the same with a form and also shows the outcome in the text field.
 */
#include "realtime/harness/main_test_object.h"

#include "data/http/http_request.h"
#include "engine/core/log.h"
#include "engine/net/url_load.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "realtime/game/realtime_settings.h"

namespace {

const ComponentType<MainTest> kType{"MainTest"};

// Encodes the form as the request body: the pairs a, 1 and b, 2 become "a=1&b=2". An empty form
// gives an empty body.
WebRequest PostOf(std::string url, const MainTest::Form& form) {
    WebRequest request{
        .url = std::move(url), .method = "POST", .headers = {{"Content-Type", "application/x-www-form-urlencoded"}}};
    for (const auto& [name, value] : form) {
        // The first pair always leaves at least a "=" behind, so a body that is still empty means
        // no separator is due.
        if (!request.body.empty()) request.body += '&';
        request.body += HTTPRequest::UrlEncode(name) + '=' + HTTPRequest::UrlEncode(value);
    }
    return request;
}

std::string OutcomeOf(const UrlLoad& load) {
    // An empty error text stands for success, so an error takes precedence over any text received.
    return load.Error().empty() ? load.Text() : load.Error();
}

}  // namespace

void MainTest::Describe(Fields& fields) {
    fields("txt", txt);
}

void MainTest::OnFirstFrame() {
    StartRoutine(SendGet(RealtimeSettings::Read().rankListUrl));
}

Routine MainTest::SendGet(std::string _url) {
    // The address is taken by value and the load lives in the coroutine, so both outlast the
    // caller's statement while the routine is suspended.
    const UrlLoad load(std::move(_url));
    co_await load.Finished();
    Log::Info(OutcomeOf(load));
}

Routine MainTest::SendPost(std::string _url, Form _wForm) {
    const UrlLoad load(PostOf(std::move(_url), _wForm));
    co_await load.Finished();
    txt->text = OutcomeOf(load);
    Log::Info(txt->text);
}
