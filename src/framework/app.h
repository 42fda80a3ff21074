#pragma once

#include <atomic>
#include <map>
#include <string>

#include "engine/core/callback.h"
#include "framework/singleton.h"

enum class LanguageType { English, Chinese, Spanish, German };

enum class HttpServerAddress { domesticFormal, abroadFormal, Intranet, qoz, us, wub };

/// The app's state and its work of every frame.
class APP : public BaseClass<APP> {
public:
    enum class LogType { Log, Error };
    using UpdateId = int;

    /// Posts a line to the game server, once the version reply allows it. Any thread may call it.
    static void SendLog(std::string text, LogType type);
    /// The game's id with the social login.
    static std::string facebookID();

    /// The per-frame actions in the order added, the clock, the timers, then the back key.
    void Update();
    UpdateId OnReUpdate(Callback action);
    void UnReUpdate(UpdateId id);

    void StartGame();
    /// Back to the home scene, or to the login screen when nobody is logged in.
    void Restart();
    void ExitGame();

    /// Open the game's page: in the store app, or at the address that the version reply gave.
    void openPackage();
    void openAPPinMarket();

    LanguageType Language = LanguageType::English;
    HttpServerAddress httpAddress = HttpServerAddress::domesticFormal;
    /// Destroyed when the game starts.
    Ref<SceneObject> loadingGO;
    /// True until the screens have been built.
    bool FirstRun = true;
    std::atomic<bool> isPlaying = false;
    bool isCombo = false;
    bool isLogin = false;

private:
    std::map<UpdateId, std::shared_ptr<Callback>> update;
    UpdateId lastUpdateId = 0;
};
