#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback.h"

class Scenebase;
enum class LanguageType;
enum class SceneMark;

/// What the low floors need of the high ones. `app/` fills every slot once, before the game starts; until then each
/// answers as if nothing were loaded.
struct Hooks {
    /// A text of the text table; none when it has no such row.
    std::function<std::optional<std::string>(int id, LanguageType language)> text = [](int, LanguageType) {
        return std::nullopt;
    };
    /// 0 before login.
    std::function<int()> playerUid = [] { return 0; };

    /// The version reply's `isLogInfo`; none until it has arrived. Called from any thread.
    std::function<std::optional<int>()> isLogInfo = [] { return std::nullopt; };
    /// The version reply's `googleId`.
    std::function<std::string()> storeId = [] { return ""; };
    /// Posts a signed body and ignores the reply.
    std::function<void(const std::string& path, const std::string& body)> post = [](auto&, auto&) {};

    Callback preloadAds = [] {};
    /// Makes and registers the controller of every screen.
    Callback registerScreens = [] {};
    std::function<std::shared_ptr<Scenebase>(SceneMark mark, int id, bool isDull)> makeScene;
};

inline Hooks hooks;
