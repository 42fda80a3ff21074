/*
 * Turns plain calls into web requests and blocks until each is answered. The public methods build
 * a WebRequest through Request, which applies the current settings, then pass it to FetchText or,
 * for images, FetchBytes, where a failed exchange or an error status becomes a WebError. Uploads
 * stream their body from a MultipartBody instead of holding it in the request. The two static
 * pattern helpers are separate from the requests and share Search, which runs PCRE2.
 */
#include "data/http/web_request_sugar.h"

#include <limits>
#include <sstream>

#include <fmt/format.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "data/http/multipart_body.h"
#include "engine/core/utf8.h"
#include "engine/net/web_client.h"

namespace ClientCore {
namespace {

constexpr int kFirstErrorStatus = 400;

std::string Joined(const WebRequestSugar::Pairs& pairs) {
    std::string text;
    // The separator depends on the text so far: {a, 1} and {b, 2} give "a=1&b=2".
    for (const auto& [name, value] : pairs) text += fmt::format("{}{}={}", text.empty() ? "" : "&", name, value);
    return text;
}

std::string FetchBytes(WebRequest request) {
    WebReply reply = WebClient::Fetch(std::move(request));
    // A status of 399 passes and 400 throws. The error text is tested as well, because an exchange
    // without a reply has status 0.
    if (!reply.error.empty() || reply.status >= kFirstErrorStatus) throw WebError(reply);
    return std::move(reply.body);
}

std::string FetchText(WebRequest request) {
    return std::string(WithoutByteOrderMark(FetchBytes(std::move(request))));
}

std::string PatternError(int code) {
    PCRE2_UCHAR text[256] = {};
    pcre2_get_error_message(code, text, sizeof text);
    return reinterpret_cast<const char*>(text);
}

/// The first group of the first match; none without a match. `std::regex` would overflow the stack on a long page.
std::optional<std::string> Search(std::string_view text, std::string_view pattern, std::uint32_t options) {
    // An empty view may hold a null pointer, so a literal takes its place.
    const auto units = [](std::string_view bytes) { return PCRE2_SPTR(bytes.empty() ? "" : bytes.data()); };
    int error = 0;
    PCRE2_SIZE where = 0;
    // PCRE2_MATCH_INVALID_UTF lets a page with broken UTF-8 be searched instead of failing the
    // match. PCRE2_UCP makes classes such as \w and \d go by Unicode properties.
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(units(pattern), pattern.size(), options | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP, &error, &where,
                      nullptr),
        &pcre2_code_free);
    if (!code) throw std::invalid_argument(fmt::format("{}: {}", pattern, PatternError(error)));

    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
    // The result is one more than the highest group that took part, so 1 means the pattern matched
    // without a group.
    const int groups = pcre2_match(code.get(), units(text), text.size(), 0, 0, match.get(), nullptr);
    if (groups == PCRE2_ERROR_NOMATCH) return std::nullopt;
    // Other negative results are errors during matching, such as a limit being reached, and must
    // not pass for "no match".
    if (groups < 0) throw std::runtime_error(fmt::format("{}: {}", pattern, PatternError(groups)));
    const PCRE2_SIZE* ends = pcre2_get_ovector_pointer(match.get());
    // Offsets come in pairs, the whole match first. For id=(\d+) in "x id=42", ends[2] is 5 and
    // ends[3] is 7, which gives "42". With (a)|(b) matching "b", the count is 3 but the first
    // group is unset, so the result is empty.
    return groups < 2 || ends[2] == PCRE2_UNSET ? "" : std::string(text.substr(ends[2], ends[3] - ends[2]));
}

}  // namespace

std::string WebRequestSugar::HttpPost(const std::string& url, std::string postdata, const Pairs& header) const {
    WebRequest request = Request(url, "POST", contentType);
    // The caller's headers come after Accept and Content-Type and are added to them, not put in
    // their place.
    request.headers.insert(request.headers.end(), header.begin(), header.end());
    request.body = std::move(postdata);
    return FetchText(std::move(request));
}

std::string WebRequestSugar::HttpPost(const std::string& url, const Pairs& postdata, const Pairs& header) const {
    return HttpPost(url, Joined(postdata), header);
}

std::string WebRequestSugar::HttpGet(const std::string& url, const Pairs& querydata) const {
    WebRequest request =
        Request(querydata.empty() ? url : url + "?" + Joined(querydata), "GET", "text/html;charset=UTF-8");
    request.followRedirects = true;
    return FetchText(std::move(request));
}

std::string WebRequestSugar::HttpUploadFile(const std::string& url, const std::vector<std::filesystem::path>& files,
                                            const Pairs& postdata, const std::string& encoding) const {
    MultipartBody body(postdata, files, encoding);
    WebRequest request = Request(url, "POST", body.ContentType());
    request.bodyLength = body.Length();
    // The request only refers to `body`. That holds because FetchText returns after the exchange
    // is over, while `body` is still in scope.
    request.readBody = [&body](std::span<char> buffer) { return body.Read(buffer); };
    return FetchText(std::move(request));
}

std::string WebRequestSugar::HttpUploadFile(const std::string& url, const std::filesystem::path& file,
                                            const Pairs& postdata, const std::string& encoding) const {
    return HttpUploadFile(url, std::vector{file}, postdata, encoding);
}

std::unique_ptr<std::istream> WebRequestSugar::GetResponseImage(const std::string& url) const {
    try {
        // Uses FetchBytes, since an image must come through without the byte order mark step meant
        // for text.
        return std::make_unique<std::istringstream>(FetchBytes(Request(url, "GET", contentType)));
    } catch (const WebError&) {
        return nullptr;
    }
}

std::string WebRequestSugar::GetStringByRegex(std::string_view html, std::string_view pattern) {
    return Search(html, pattern, PCRE2_CASELESS).value_or("");
}

bool WebRequestSugar::VerifyResponseHtml(std::string_view html, std::string_view pattern) {
    // A pattern without a group still counts, because Search then returns an empty string and not
    // none.
    return Search(html, pattern, 0).has_value();
}

WebRequest WebRequestSugar::Request(const std::string& url, std::string method, std::string type) const {
    // Settings are read here for each request, so a setter affects the calls after it. The cookie
    // jar is shared between them, not copied.
    return {.url = url,
            .method = std::move(method),
            .headers = {{"Accept", accept}, {"Content-Type", std::move(type)}},
            .timeout = std::chrono::milliseconds(time),
            .followRedirects = allowAutoRedirect,
            .keepAlive = true,
            .cookies = cookie,
            .replyLimit = std::numeric_limits<int>::max()};
}

}  // namespace ClientCore
