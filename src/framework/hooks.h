#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback.h"

class Player;
class PlayerEntity;
class Scenebase;
class SceneObject;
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

    /// Adds the character to its model, makes it the player's `CurrentEntity`, then initialises it with the player's
    /// skin.
    std::function<void(SceneObject& model, Player& player)> makeCharacter = [](auto&, auto&) {};
    /// Destroys it with its aim line and its hook.
    std::function<void(PlayerEntity& character)> destroyCharacter = [](auto&) {};

    /// `FaceBookManager`'s `Init`, `LoginResult` and `GetMyInfo`.
    std::function<void(Callback ready)> socialInit = [](auto) {};
    std::function<void(Callback done)> socialLogin = [](auto) {};
    std::function<void(std::function<void(const std::string& json)> got, Callback failed)> socialProfile = [](auto,
                                                                                                              auto) {};

    Callback preloadAds = [] {};
    /// Makes and registers the controller of every screen.
    Callback registerScreens = [] {};
    std::function<std::shared_ptr<Scenebase>(SceneMark mark, int id, bool isDull)> makeScene;
};

inline Hooks hooks;
