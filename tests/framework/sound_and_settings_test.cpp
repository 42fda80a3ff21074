/*
 * Checks player settings, build settings and sound through what they leave behind: keys in
 * SettingsStore, log lines and the clips that are playing. Keys that belong to a player begin with
 * the number from hooks.playerUid, 0 until a test replaces that hook, which is how the tests
 * change player. The sound tests turn the switches in PlayerPrefsManager and then look through the
 * sources under AudioController's owner.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/device/settings_store.h"
#include "framework/app.h"
#include "framework/audio_controller.h"
#include "framework/build_settings.h"
#include "framework/hooks.h"
#include "framework/player_prefs_manager.h"
#include "framework/scenes_manager.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Prefs = PlayerPrefsManager;

namespace {

// Names the clips in the order GetAllInChildren finds their sources. A clip on several sources is
// named as often, which lets the tests count overlapping effects.
std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const AudioSource* source : AudioController::Ins().Owner().GetAllInChildren<AudioSource>()) {
        if (source->IsPlaying()) names.push_back(source->clip->name);
    }
    return names;
}

}  // namespace

TEST(Settings, BelongToThePlayerWhoIsSignedIn) {
    Driver game;
    EXPECT_EQ(Prefs::Sensitivity(), 10);
    Prefs::SetSensitivity(40);
    Prefs::SetGuideSwitch(3);
    Prefs::SetSoundSwitch(false);

    hooks.playerUid = [] { return 12345; };
    EXPECT_EQ(Prefs::Sensitivity(), 10);
    EXPECT_FALSE(Prefs::GetGuideSwitch(3));
    EXPECT_FALSE(Prefs::UserEvaluation());
    // Switched off as player 0 and still off for 12345, because this key has no player number in
    // front.
    EXPECT_FALSE(Prefs::SoundSwitch());
    EXPECT_TRUE(Prefs::IsFirst());
    EXPECT_FALSE(Prefs::IsFirst());

    EXPECT_EQ(SettingsStore::GetFloat("0Sensitivity"), 40);
    // No call set this: reading Sensitivity above stored its default of 10, whereas reading guide
    // switch 3 stored nothing.
    EXPECT_EQ(SettingsStore::GetFloat("12345Sensitivity"), 10);
    EXPECT_EQ(SettingsStore::GetString("0GuideSwitch3"), "true");
    EXPECT_FALSE(SettingsStore::Has("12345GuideSwitch3"));
    EXPECT_EQ(SettingsStore::GetString("12345UserEvaluation"), "False");
}

TEST(Settings, EachSwitchStartsOffUnderItsOwnKey) {
    Driver game;
    const std::tuple<const char*, bool (*)(), void (*)(bool)> switches[] = {
        {"0GyroSwitch", Prefs::GyroSwitch, Prefs::SetGyroSwitch},
        {"0VibSwitch", Prefs::VibSwitch, Prefs::SetVibSwitch},
        {"0AngleSwitch", Prefs::AngleSwitch, Prefs::SetAngleSwitch},
        {"0FreeSwitch", Prefs::FreeSwitch, Prefs::SetFreeSwitch},
    };
    for (const auto& [key, get, set] : switches) {
        // The getter has to run first, as it is what writes the "False" that the next line reads
        // from the store.
        EXPECT_FALSE(get()) << key;
        EXPECT_EQ(SettingsStore::GetString(key), "False");
        set(true);
        EXPECT_TRUE(get()) << key;
    }
}

TEST(Settings, ReadAnyCaseAndReplaceWhatIsUnusable) {
    Driver game;
    // Stored in lower case and read back through MusicSwitch, so neither the key nor the value may
    // depend on case.
    SettingsStore::SetString("musicswitch", "FALSE");
    SettingsStore::SetString("SoundSwitch", "perhaps");
    Prefs::SetSensitivity(0);
    EXPECT_FALSE(Prefs::MusicSwitch());
    EXPECT_TRUE(Prefs::SoundSwitch());
    EXPECT_EQ(Prefs::Sensitivity(), 10);
}

TEST(BuildSettings, AnOverrideChangesOnlyWhatItNames) {
    const std::string lanHost = BuildSettings::Text("hosts.Intranet");
    BuildSettings::Override(R"({"hosts": {"qoz": "there"}, "version": "seven"})");
    EXPECT_EQ(BuildSettings::Text("hosts.qoz"), "there");
    EXPECT_EQ(BuildSettings::Text("hosts.Intranet", "lost"), lanHost);
    EXPECT_EQ(BuildSettings::Number("no.such.key", 3), 3);
    EXPECT_THROW(BuildSettings::Number("version"), std::runtime_error);
    EXPECT_THROW(BuildSettings::Override("[]"), std::runtime_error);
}

TEST(Sound, MusicIsAudibleOnAFreshInstallAndStaysOffOnceSwitchedOff) {
    Driver game;
    AudioController& audio = AudioController::Ins();
    audio.PlayBgm(BGMType::main);
    EXPECT_THAT(Playing(), ElementsAre("bgm_main"));
    EXPECT_EQ(audio.Owner().Require<AudioSource>().Volume(), 1);

    std::set<std::string> tunes;
    // If the three tunes are equally likely, 40 draws miss one with a chance of about 3 *
    // (2/3)^40, or 3 in ten million.
    for (int level = 0; level < 40; ++level) {
        audio.PlayBgm(BGMType::game);
        tunes.insert(Playing().at(0));
    }
    EXPECT_THAT(tunes, ElementsAre("bgm_game1", "bgm_game2", "bgm_game3"));

    Prefs::SetMusicSwitch(false);
    audio.PlayBgm(BGMType::game);
    audio.BGMReplay();  // As the end of an ad does.
    EXPECT_THAT(Playing(), IsEmpty());
    Prefs::SetMusicSwitch(true);
    // Turning the switch on starts the main tune by itself, although the game tune was the last
    // one asked for.
    EXPECT_THAT(Playing(), ElementsAre("bgm_main"));
}

TEST(Sound, TheCountdownIsAudibleToAPlayerWhoNeverTouchedTheSwitch) {
    Driver game;
    ASSERT_TRUE(Prefs::SoundSwitch());  // Its first reading comes before the login.
    hooks.playerUid = [] { return 7; };
    AudioController::Ins().PlayEffect("Countdown");
    EXPECT_EQ(AudioController::Ins().Owner().Require<AudioSource>().Volume(), 1);
}

TEST(Sound, EffectsOverlapReuseTheirSourcesAndNeedALevelAndTheSwitch) {
    Driver game;
    AudioController& audio = AudioController::Ins();
    for (int i = 0; i < 3; ++i) audio.PlayGameEffect("beat", true);
    game.Run(5s);
    EXPECT_THAT(Playing(), ElementsAre("beat", "beat", "beat"));
    audio.StopGameEffect("beat");
    audio.PlayGameEffect("hug");
    audio.PlayGameEffect("kazoo");
    EXPECT_THAT(Playing(), ElementsAre("hug"));
    // Still the three sources that the beats used, so hug took over a stopped one.
    EXPECT_EQ(audio.Owner().GetAllInChildren<AudioSource>().size(), 3u);
    EXPECT_THAT(game.LogLines(LogLevel::error), ElementsAre("PlayGameEffect is null:kazoo"));
    game.Run(5s);

    const auto scene = ScenesManager::Ins().scene = std::make_shared<Scenebase>();
    // Silent because battleAction is not set yet; the next hug is silent because the switch is
    // off.
    audio.PlayGameEffect("hug");
    scene->battleAction = true;
    Prefs::SetSoundSwitch(false);
    audio.PlayGameEffect("hug");
    audio.PlayEffect("Countdown");
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST(Sound, ATimedLoopStopsByItselfAndIsNotPausedWithTheMusic) {
    Driver game;
    const auto run = [&](int frames) {
        for (; frames > 0; --frames) {
            game.Step();
            APP::Ins().Update();
        }
    };
    AudioController& audio = AudioController::Ins();
    audio.PlayBgm(BGMType::main);
    audio.PlayEffect("Countdown");
    audio.PlayLoopSourceByTime("land", 3000);
    audio.PlayLoopSourceByTime("nothing", 3000);
    EXPECT_THAT(game.LogLines(LogLevel::error), ElementsAre("PlayGameEffect is null:nothing"));

    audio.PauseAll();
    // 175 frames at 60 a second are 2916 ms, within the loop's 3000; ten more reach 3083, and the
    // loop has stopped.
    run(175);
    EXPECT_THAT(Playing(), ElementsAre("land"));
    run(10);
    EXPECT_THAT(Playing(), IsEmpty());
}
