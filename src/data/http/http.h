#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/singleton.h"

namespace ClientCore {

enum class HTTPSeverType { None, Sever, GameSever, ImageUrl };

/// The road to the game server that `APP` has chosen. It neither retries nor reads replies. Main thread only.
class HTTP : public BaseClass<HTTP> {
public:
    /// Gets the body of a reply with status 200, and none for every other outcome. It runs at most once, mostly on a
    /// worker thread, and may be empty.
    using ReplyHandler = std::function<void(const std::optional<std::string>& text)>;

    /// Returns at once; `isAdd` signs the body.
    void HttpAsyncPost(std::string path, std::string json, ReplyHandler callback, bool isAdd = true);
    void HttpAsyncGet(std::string path, ReplyHandler callback);

    /// The one-step routines behind those two.
    Routine Post(std::string path, std::string json, ReplyHandler callback, bool isAdd);
    Routine Get(std::string path, ReplyHandler callback);

    /// Unsigned and blocking. They return the reply's text, and throw when the exchange fails.
    std::string HttpPost(const std::string& path, std::string json) const;
    std::string HttpGet(const std::string& path) const;

    std::string GetSeverUrl(const std::string& path) const;

    /// As `FileUtils::getFileHash`.
    static std::string getFileHash(const std::string& filePath);
};

}  // namespace ClientCore
