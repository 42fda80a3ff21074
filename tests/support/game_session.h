#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/launch.h"
#include "engine/device/device.h"
#include "framework/scenes_manager.h"
#include "framework/ui/view_manager.h"
#include "support/driver.h"

struct SessionOptions {
    SystemLanguage language = SystemLanguage::English;
    Size windowSize{1280, 720};
    /// Straight to the home scene with the packaged tables, with no server and no account.
    bool localTables = false;
    /// "host:port" of another server; the game then starts none.
    std::string server;
    /// JSON that is laid over the build settings.
    std::string settings = "{}";
    std::uint64_t seed = 1;
    /// Empty is a temporary one.
    std::filesystem::path dataFolder;
    /// The time of day on the game's own server; called on its threads.
    server::WallClock serverClock;
    std::string scene = Launch::kFirstScene;
    bool window = false;
};

/// The whole game, from its launch on, with its real server. No frame has run yet when it is constructed, and a
/// process can have only one. What waits throws when it has waited in vain, which ends the test.
///
///     GameSession game{{.language = SystemLanguage::German}};
///     game.SignIn();
///     game.Tap(ViewDef::UIMainView, "btn_store");
///     EXPECT_TRUE(game.Shows(ViewDef::UIShopView));
class GameSession : public Driver {
public:
    explicit GameSession(const SessionOptions& options = {});
    ~GameSession() { Quit(); }

    /// Plays as far as the started home scene: through the guest button, unless the tables are local.
    void SignIn();

    /// `WaitUntil`, for what must happen.
    void Await(const std::function<bool()>& condition, std::string_view what = "a condition");
    void WaitForView(ViewDef id);
    /// Until that scene has been loaded and started.
    void WaitForScene(SceneMark mark);

    static bool Shows(ViewDef id) { return ViewManager::Ins().isShow(id); }
    template <class T = BaseEuiView>
    static T& View(ViewDef id) {
        return dynamic_cast<T&>(RequireView(id));
    }
    /// An element of a screen, or its component, by the blank-separated names of `ObjUtils::RequireChild`.
    template <class T = SceneObject>
    static T& Element(ViewDef id, std::string_view names) {
        return ObjUtils::RequireChild(*View(id).Frame, names).As<T>();
    }
    static std::string TextOf(ViewDef id, std::string_view names);
    /// The visible texts, on any canvas, that do not fit their rectangles.
    static std::vector<std::string> OverflowingTexts();

    using Driver::Tap;
    /// Throws when the element is hidden. Whatever covers it gets the tap instead.
    void Tap(ViewDef id, std::string_view names);

    /// Of the game's own server, for an `ApiClient`.
    int ServerPort() const { return launch->ServerPort(); }

private:
    static IBaseView& RequireView(ViewDef id);

    const bool localTables;
    std::optional<Launch> launch;
};
