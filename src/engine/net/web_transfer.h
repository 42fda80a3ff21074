#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

#include "engine/net/web_request.h"

/// One request as libcurl carries it out. Private to the client.
class WebTransfer {
public:
    /// Sets the library up, once.
    static void StartLibrary();
    /// Empty unless the address is a well-formed http or https one.
    static std::string HostOf(const std::string& url);

    /// Throws `std::invalid_argument` for a request that cannot be sent.
    explicit WebTransfer(WebRequest request);
    WebTransfer(const WebTransfer&) = delete;

    CURL* Handle() const { return handle.get(); }
    bool Cancelled() const { return request.cancel.stop_requested(); }

    WebReply Finish(CURLcode outcome);

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(Handle(), option, value);
    }
    void SetMethodAndBody();
    void SetHeaders();
    void SetRoute();

    void ReadHead();
    bool Receive(std::string_view piece);
    static std::size_t OnReceive(char* bytes, std::size_t, std::size_t count, void* self);
    static std::size_t OnSend(char* buffer, std::size_t, std::size_t capacity, void* self);

    const WebRequest request;
    WebReply reply;
    std::int64_t received = 0;
    char errorText[CURL_ERROR_SIZE] = "";
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> handle{nullptr, curl_easy_cleanup};  // Uses all of the above.
};
