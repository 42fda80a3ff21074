#pragma once

#include <functional>
#include <string>

#include "engine/scene/routine.h"

namespace ClientCore {

enum class HTTP_REQUEST_TYPE { Get, Post };

/// Sends one request at a time, and calls back on the main thread. Destroying it gives the request up.
class HttpEngine {
public:
    using SuccessCallBack = std::function<void(const std::string& text)>;

    HttpEngine() = default;
    HttpEngine(const HttpEngine&) = delete;
    ~HttpEngine() { exchange.Stop(); }

    /// `data` is the JSON body of a POST, or the query of a GET. Nothing is sent while another request runs, nor an
    /// empty POST, and a failure is silent. `autoMask` and `timeOut` have no effect.
    void SendRequest(HTTP_REQUEST_TYPE type, const std::string& url, SuccessCallBack success,
                     const std::string& data = "", bool autoMask = false, float timeOut = 0);
    bool Processing() const { return !exchange.Done(); }

private:
    Routine Exchange(HTTP_REQUEST_TYPE type, std::string url, std::string data, SuccessCallBack success);

    Routine exchange;
};

}  // namespace ClientCore
