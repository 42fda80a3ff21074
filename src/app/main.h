#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/app.h"

/// The entry object. It takes the game from its launch to the login screen, drives `APP` every frame, watches the
/// network and reports crashes. It lives in the sign-in scene and survives every later one.
class Main : public Component {
public:
    void Init();
    /// Asks for the version reply, or shows the no-network prompt.
    void CheckNetWork();
    /// Sets up the no-network prompt, which cannot wait for the text table.
    void InitError();
    static void CheckLanguage();

    /// Hears the log, and uploads errors and exceptions when the server wants them.
    void MyLogCallback(std::string_view condition, std::string_view stackTrace, LogLevel type);
    static void SendLog(std::string text);

    /// What lies behind the screens until the home scene starts.
    static inline Ref<SceneObject> Canvasbg;

    // From the build settings.
    bool UseLocalAsset = false;
    HttpServerAddress httpAddress = HttpServerAddress::domesticFormal;
    int Version = 0;

    bool isOpenNetwork = true;
    /// The last crash report.
    std::string message;

private:
    void OnWake() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    void CompareVersions();

    Ref<SceneObject> eventSystem;
    /// Covers the game while it is not in touch with the server.
    Ref<SceneObject> ErrorCanvas;
    Ref<SceneObject> trs_attention;
    /// The last pause, in seconds since 1970; 0 before the first.
    std::int64_t departureTime = 0;
};
