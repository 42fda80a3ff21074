/*
 * Translates a `WebRequest` into the options of one libcurl easy handle and gathers the answer
 * into a `WebReply`. The constructor checks address, method and headers and throws before anything
 * is sent. During the transfer libcurl calls `OnReceive` and `OnSend`, which get the transfer back
 * from their user pointer. An exception must not pass through the C library, so they keep its text
 * in the reply and abort; `Finish` then settles the reply and moves it out, which allows one call.
 */
#include "engine/net/web_transfer.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>
#include <strings.h>

#include "engine/net/web_client.h"

namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMostRedirects = 20;
/// What libcurl would send unasked.
constexpr const char* kUnaskedHeaders[] = {"Accept", "Content-Type", "Expect"};

bool HasAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

/// Whether the text could not start another line of the request.
bool IsOneLine(std::string_view text) {
    // The length is given because the set itself contains a zero byte, where a plain literal would
    // end.
    return !HasAny(text, {"\r\n\0", 3});
}

bool IsWord(std::string_view text) {
    return !text.empty() && IsOneLine(text) && !HasAny(text, " \t:;");
}

// libcurl allocates the text, and the returned copy is made before `owner` frees it. A part that
// is missing leaves the pointer null and gives an empty string.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url, part, &text, 0);
    const std::unique_ptr<char, void (*)(void*)> owner(text, curl_free);
    return text ? text : "";
}

}  // namespace

struct CookieJar::Store {
    Store() {
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, Lock);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, Unlock);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    Store(const Store&) = delete;
    ~Store() { curl_share_cleanup(share); }

    static void Lock(CURL*, curl_lock_data what, curl_lock_access, void* self) {
        // The kind of access is ignored, so readers exclude one another as well.
        static_cast<Store*>(self)->locks[what].lock();
    }
    static void Unlock(CURL*, curl_lock_data what, void* self) { static_cast<Store*>(self)->locks[what].unlock(); }

    // One for each value of the enum, because libcurl also locks data of the share itself and not
    // just the cookies.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
    CURLSH* const share = curl_share_init();
};

CookieJar::CookieJar() {
    // The library must be set up before `curl_share_init`, which is why the store is made in the
    // body and not in an initialiser.
    WebTransfer::StartLibrary();
    store = std::make_unique<Store>();
}

// Defined where `Store` is complete, as `unique_ptr` needs that to delete it.
CookieJar::~CookieJar() = default;

std::string WebReply::Failure() const {
    // Status 404 without an error gives the message, 204 gives the empty `error`, and an exchange
    // that broke off gives its own error.
    return !error.empty() || Succeeded() ? error : fmt::format("The server answered with status {}", status);
}

void WebTransfer::StartLibrary() {
    // A local static is initialised once, and other threads that arrive meanwhile wait for it.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::string WebTransfer::HostOf(const std::string& url) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    // The line check comes first because `c_str()` would be cut at a zero byte and just the front
    // part judged. Spaces are let through, since `SetRoute` encodes them.
    if (!IsOneLine(url) || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE) != CURLUE_OK) {
        return "";
    }
    const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    return scheme == "http" || scheme == "https" ? UrlPart(parsed.get(), CURLUPART_HOST) : "";
}

WebTransfer::WebTransfer(WebRequest toSend) : request(std::move(toSend)) {
    StartLibrary();
    if (HostOf(request.url).empty()) throw std::invalid_argument("Not an http or https address: " + request.url);
    handle.reset(curl_easy_init());
    if (!handle) throw std::bad_alloc();

    // Otherwise libcurl may use signals for timeouts, which does not suit a program with several
    // threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // Giving up must not wait for a name server.
    // libcurl keeps this address and `this`, so a transfer must stay where it was made; the client
    // therefore holds it by `unique_ptr`.
    Set(CURLOPT_ERRORBUFFER, errorText);
    Set(CURLOPT_WRITEFUNCTION, OnReceive);
    Set(CURLOPT_WRITEDATA, this);
    // `curl_easy_setopt` is variadic and converts nothing, so numbers must arrive as exactly
    // `long` or `curl_off_t`.
    Set(CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    // With 30, connecting may take 30 seconds, and a transfer that stays below 1 byte a second for
    // 30 seconds is given up.
    if (request.stallTimeout.count() > 0) {
        Set(CURLOPT_CONNECTTIMEOUT, long(request.stallTimeout.count()));
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, long(request.stallTimeout.count()));
    }
    // 500 becomes "500-". libcurl copies the text, so the temporary may die here.
    if (request.rangeStart) Set(CURLOPT_RANGE, fmt::format("{}-", *request.rangeStart).c_str());
    if (request.cookies) {
        // The request keeps the jar alive, and the handle, declared after it, is cleaned up first.
        Set(CURLOPT_SHARE, request.cookies->store->share);
        Set(CURLOPT_COOKIEFILE, "");
    }
    SetRoute();
    SetMethodAndBody();
    SetHeaders();
}

void WebTransfer::SetRoute() {
    std::string url;
    // "/x y" becomes "/x%20y"; nothing else is changed, so existing escapes stay as they are.
    for (const char c : request.url) url += c == ' ' ? "%20" : std::string(1, c);
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, long(request.followRedirects));
    Set(CURLOPT_MAXREDIRS, kMostRedirects);
    Set(CURLOPT_FORBID_REUSE, long(!request.keepAlive));
    // When the option is unset, libcurl looks for a proxy in the environment. Setting it, even to
    // an empty text, prevents that.
    if (!request.proxy.empty() || WebClient::IsLocal(request.url)) {
        Set(CURLOPT_PROXY, request.proxy.c_str());
        Set(CURLOPT_NOPROXY, "");
    }
}

void WebTransfer::SetMethodAndBody() {
    if (!IsWord(request.method)) throw std::invalid_argument("Not a method: " + request.method);
    // A body given with GET or HEAD is not sent, as both return before it is set.
    if (request.method == "GET") return;
    if (request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    // PUT, for instance, is carried out as a POST with another word in the request line.
    if (request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    Set(CURLOPT_POST, 1L);
    if (request.readBody) {
        Set(CURLOPT_READFUNCTION, OnSend);
        Set(CURLOPT_READDATA, this);
        // -1 tells libcurl that the length is unknown; it then reads until `OnSend` returns 0.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.bodyLength.value_or(-1)));
    } else {
        // The bytes are not copied: they stay in `request`, which outlives the handle. The
        // explicit size lets them contain zeros.
        Set(CURLOPT_POSTFIELDS, request.body.data());
        Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
}

void WebTransfer::SetHeaders() {
    const auto add = [&](const std::string& line) {
        // Appending returns the head of the same list, so the owner must let go of it first, or
        // `reset` would free nodes still in use.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    // To libcurl "name;" is an empty header and "name:" is none.
    for (const auto& [name, value] : request.headers) {
        if (!IsWord(name) || !IsOneLine(value)) throw std::invalid_argument("Not a header: " + name);
        add(value.empty() ? name + ';' : name + ": " + value);
    }
    for (const char* name : kUnaskedHeaders) {
        // Names are compared without regard to case, so a caller's "accept" is kept and not
        // switched off.
        const auto named = [&](const auto& header) { return strcasecmp(header.first.c_str(), name) == 0; };
        if (std::ranges::none_of(request.headers, named)) add(std::string(name) + ':');
    }
    add(request.keepAlive ? "Connection: keep-alive" : "Connection: close");
    Set(CURLOPT_HTTPHEADER, headers.get());
}

WebReply WebTransfer::Finish(CURLcode outcome) {
    // Needed here too, because a reply without a body never reaches `Receive`.
    ReadHead();
    if (outcome != CURLE_OK) {
        // The text of an exception from a callback comes first, then libcurl's detailed message,
        // then its general one.
        if (reply.error.empty()) reply.error = *errorText ? errorText : curl_easy_strerror(outcome);
        reply.body.clear();
    }
    return std::move(reply);
}

void WebTransfer::ReadHead() {
    long status = 0;
    curl_off_t length = -1;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.status = int(status);
    // libcurl reports -1 for an unknown length, which leaves the optional empty.
    if (length >= 0) reply.contentLength = length;
}

bool WebTransfer::Receive(std::string_view piece) {
    // The status and length must be there before `onData` sees the first piece. Empty pieces do
    // not get this far, so 0 means the first.
    if (received == 0) ReadHead();
    received += std::ssize(piece);
    // An empty optional compares less than 0, so an unknown length fails this test as a length of
    // 0 does, and nothing is divided by zero.
    if (request.onProgress && reply.contentLength > 0)
        request.onProgress(float(received) / float(*reply.contentLength));
    if (request.onData) return request.onData(reply, piece);
    // Checked before appending: with a limit of 10, a piece of 5 after 8 makes 13 and throws while
    // the body still holds 8.
    if (std::size_t(received) > request.replyLimit) {
        throw std::length_error(fmt::format("The reply is longer than {} bytes", request.replyLimit));
    }
    reply.body += piece;
    return true;
}

std::size_t WebTransfer::OnReceive(char* bytes, std::size_t, std::size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    try {
        // Returning `count` means that the piece was taken, also when it is 0. For a piece with
        // bytes, the 0 below differs from `count` and makes libcurl stop.
        if (count == 0 || transfer.Receive({bytes, count})) return count;
    } catch (const std::exception& error) {
        transfer.reply.error = error.what();
    }
    return 0;
}

std::size_t WebTransfer::OnSend(char* buffer, std::size_t, std::size_t capacity, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    try {
        return transfer.request.readBody({buffer, capacity});
    } catch (const std::exception& error) {
        transfer.reply.error = error.what();
        return CURL_READFUNC_ABORT;
    }
}
