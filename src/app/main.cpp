/*
 * Takes the game from the sign-in scene to the login screen or the store prompt. OnWake reads the
 * settings and sets up the managers through Init. With local assets it then loads the tables and
 * starts the game; otherwise CheckNetWork leads through the update and the tables to
 * CompareVersions. From then on OnFrame watches for a lost network and OnPause for a long absence,
 * while ErrorCanvas covers the game during a loss.
 */
#include "app/main.h"

#include <fmt/format.h>

#include "ads/ad_mng.h"
#include "app/launch.h"
#include "data/config/config_manager.h"
#include "data/crash_report.h"
#include "data/player_manager.h"
#include "data/update_manager.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/audio_controller.h"
#include "framework/build_settings.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/player_prefs_manager.h"
#include "framework/scenes_manager.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/controller_manager.h"
#include "framework/ui/tips.h"

namespace {

const ComponentType<Main> kType{"Main"};

constexpr int kTextNewVersion = 47;
constexpr int kNetworkRetryMs = 3000;
/// After this many unanswered version requests the network is no longer watched.
constexpr int kRetriesUntilOffline = 3;
/// In seconds; a longer pause restarts the app.
constexpr int kLongestPause = 60;

struct NoNetworkTexts {
    const char* title;
    const char* problem;
    const char* question;
    const char* yes;
    const char* no;
};

/// By `LanguageType`.
constexpr NoNetworkTexts kNoNetworkTexts[] = {
    {"Attention", "Unable to connect to the network", "Whether to reconnect?", "Yes", "No"},
    {"系统提示", "无法连接到网络", "是否重新连接？", "是", "否"},
    {"Tugerir", "No se puede conectar a la red", "Ya sea para volver a conectar?", "Si", "No hay"},
    {"Hinweis", "Verbindung zum Netzwerk nicht möglich", "Gibt an, ob die Verbindung wiederhergestellt werden soll?",
     "Ja", "Nein"},
};

// The three Chinese variants share one text, and a language without a case of its own, such as
// French, gets English.
LanguageType LanguageFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Spanish: return LanguageType::Spanish;
        case SystemLanguage::German: return LanguageType::German;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return LanguageType::Chinese;
        default: return LanguageType::English;
    }
}

/// An object of the sign-in scene that is needed in every later one.
SceneObject& Keep(const std::string& name) {
    SceneObject* object = SceneObject::Find(name);
    // A missing object ends the start here, with its name, and not later at the first use of an
    // empty reference.
    if (!object) throw std::logic_error("the sign-in scene has no " + name);
    object->KeepAcrossScenes();
    return *object;
}

void ReportActive(std::string status) {
    LocalPlayer().WriteActive(std::move(status), float(Time::SinceStart()));
}

}  // namespace

void Main::OnWake() {
    UseLocalAsset = BuildSettings::Flag("useLocalAsset");
    httpAddress = ServerChoice();
    Version = BuildSettings::Number("version");

    // Set before Init, so that errors logged during the set-up are heard too.
    Log::SetHook(WhileAlive(*this, std::bind_front(&Main::MyLogCallback, this)));
    Init();
    // Local assets need neither the network check nor the version comparison.
    if (UseLocalAsset) {
        ConfigManager::Ins().Init(WhileAlive(*this, [this] {
            ControllerManager::Ins().RegisterAllController();
            ErrorCanvas->SetActive(false);
            APP::Ins().StartGame();
        }));
    } else {
        CheckNetWork();
    }
    Log::Info(fmt::format(" Version: {}", Version));
}

void Main::Init() {
    APP::Ins().httpAddress = httpAddress;
    PlayerPrefsManager::InitDevice();
    eventSystem = Keep("EventSystem");
    Owner().KeepAcrossScenes();
    AdMng::Ins().Initialized(Version);
    APP::Ins().isPlaying = true;
    static_assert(Time::kFramesPerSecond == 60, "the game is tuned to this rate");
    // Must be set before ConfigManager's Init, which OnWake or CheckNetWork calls after this
    // method.
    ConfigManager::Ins().userLocalConfig = UseLocalAsset;
    AudioController::Ins().PlayBgm(BGMType::main);
    // InitError picks its texts by the language, so this has to come first.
    CheckLanguage();
    InitError();

    ViewManager::Ins().Init();
    EventMgrHelper::Ins().Init();
    TimerManager::Ins().Init();
    ScenesManager::Ins().Init();
    PlayerManager::Ins().Init();
    // The remaining controllers follow in RegisterAllController, once the tables are loaded.
    ControllerManager::Ins().RegisterGameController();
    Device::SetNeverSleeps(true);
}

void Main::CheckLanguage() {
    APP::Ins().Language = LanguageFor(Device::Language());
}

void Main::InitError() {
    Canvasbg = Keep("Canvasbg");
    ErrorCanvas = Keep("ErrorCanvas");
    trs_attention = ObjUtils::RequireChild(*ErrorCanvas, "trs_attention");
    SceneObject& panel = ObjUtils::RequireChild(*trs_attention, "img_attentionbg").As();
    const auto element = [&](std::string_view names) { return ObjUtils::RequireChild(panel, names); };

    // The enum value is the row index, so a new LanguageType needs its row at the same position;
    // without one this reads past the table.
    const NoNetworkTexts& texts = kNoNetworkTexts[int(APP::Ins().Language)];
    element("txt_title").As<Text>().text = texts.title;
    // In English this gives "Unable to connect to the network,Whether to reconnect?".
    element("txt_words").As<Text>().text = fmt::format("{},{}", texts.problem, texts.question);
    element("btn_yes txt_yes").As<Text>().text = texts.yes;
    element("btn_no txt_no").As<Text>().text = texts.no;

    element("btn_yes").As<Button>().onClick.Add(WhileAlive(*this, [this] {
        // Left at 3 or more, the count would have OnFrame clear isOpenNetwork right after the next
        // check, so it returns to 0 before the retry.
        UpdateManager::Ins().reConTimes = 0;
        trs_attention->SetActive(false);
        TimerManager::Ins().SetOnceTimer(kNetworkRetryMs, WhileAlive(*this, [this] { CheckNetWork(); }));
    }));
    element("btn_no").As<Button>().onClick.Add([prompt = trs_attention] {
        prompt->SetActive(false);
        APP::Ins().ExitGame();
    });
    trs_attention->SetActive(false);
}

void Main::CheckNetWork() {
    // Without a network the method stops at the prompt, and the next attempt comes from its yes
    // button.
    isOpenNetwork = Device::Network() != Reachability::none;
    Log::Info(isOpenNetwork ? "网络连接着" : "网络已断开");
    trs_attention->SetActive(!isOpenNetwork);
    if (!isOpenNetwork) return ErrorCanvas->SetActive(true);

    const Callback afterTables = WhileAlive(*this, [this] { CompareVersions(); });
    // Each step starts in the callback of the one before: the update, the tables, then
    // CompareVersions. Only the last touches this object, so only it is wrapped in WhileAlive.
    UpdateManager::Ins().Update([afterTables] { ConfigManager::Ins().Init(afterTables); });
}

// A connection lost in the middle of the game leads here again through the retry, so the player
// returns to the login screen if the versions still agree.
void Main::CompareVersions() {
    ControllerManager::Ins().RegisterAllController();
    ErrorCanvas->SetActive(false);
    const auto reply = UpdateManager::Ins().verData();
    const std::string gameVersion = reply->data ? reply->data->gameVersion : "";
    // Compared as text: a Version of 12 matches "12" but not "12.0". A reply without data leaves
    // the text empty, which matches no number and leads to the store prompt.
    if (gameVersion == std::to_string(Version)) {
        Log::Info("版本号相同");
        ReportActive("gameload");
        ViewManager::Ins().open(ViewDef::UILogInView);
        return;
    }
    Log::Info(fmt::format("版本号不相同Version={} gameVersion={}", Version, gameVersion));
    const auto openStore = [] {
        Log::Info("跳转到应用商店");
        APP::Ins().openPackage();
    };
    ShowPrompt(
        NormalTips{.strWords = kTextNewVersion, .entAction = openStore, .cleAction = [] { APP::Ins().ExitGame(); }});
}

void Main::OnFrame() {
    APP::Ins().Update();
    // Until the tables are in there is no quit prompt, and a start that has stalled needs a way out too.
    if (APP::Ins().FirstRun && Input::KeyDown(Key::escape)) APP::Ins().ExitGame();

    // CheckNetWork clears isOpenNetwork on a loss, so one loss is handled once and not again in
    // every frame.
    if (isOpenNetwork && Device::Network() == Reachability::none) {
        Log::Info("中途断线");
        CheckNetWork();
    }
    if (UpdateManager::Ins().reConTimes >= kRetriesUntilOffline) isOpenNetwork = false;
}

void Main::OnPause(bool paused) {
    const std::int64_t now = std::chrono::floor<std::chrono::seconds>(Device::Now()).time_since_epoch().count();
    // A pause at second 1000 that ends at 1060 lasted 60 and goes on; one that ends at 1061
    // restarts. A resume with no pause before it finds departureTime at 0 and must be left out, or
    // the difference would be the whole time since 1970.
    if (paused) {
        ReportActive("active");
        departureTime = now;
    } else if (departureTime != 0 && now - departureTime > kLongestPause) {
        APP::Ins().Restart();
    }
}

void Main::OnQuit() {
    // Sent first, while the transport still runs.
    ReportActive("active");
    APP::Ins().isPlaying = false;
    Log::SetHook(nullptr);  // The transport stops next.
}

void Main::MyLogCallback(std::string_view condition, std::string_view stackTrace, LogLevel type) {
    // Relies on LogLevel rising with severity, with exception above error. The server's wish is
    // asked only for entries that are severe enough.
    if (type < LogLevel::error || !UpdateManager::Ins().ReportsWanted()) return;
    const char* kind = type == LogLevel::exception ? "Exception" : "Error";
    message = fmt::format("{} log:,condition={},stackTrace={}", kind, condition, stackTrace);
    SendLog(message);
}

void Main::SendLog(std::string text) {
    SendCrashReport(std::move(text));
}
