/*
 * Runs the parts of the engine that touch the player's device: stored settings, language, device
 * id, store page, and a cover laid over the game. A Driver stands for one run of the game. Tests
 * about what outlasts a run start several Drivers on one TempFolder, one after the other, so the
 * folder is all that the runs share.
 */
#include "engine/device/device.h"

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/device/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/cover.h"
#include "engine/ui/event_system.h"
#include "support/driver.h"

TEST(SettingsStore, KeepsItsValuesAcrossRunsAndSavesWithoutAQuit) {
    const TempFolder data;
    {
        Driver game({.dataFolder = data.Path()});
        SettingsStore::SetString("名字", "True");
        game.Run(1s);
        EXPECT_THAT(Files::Read(data.Path() / "preferences.json").value_or(""), testing::HasSubstr("名字"));
        // Set after the last frame of this run, so the value has to reach the file without another
        // frame, at the latest when the Driver ends with the block.
        SettingsStore::SetFloat("volume", 0.1f);
    }
    Driver game({.dataFolder = data.Path()});
    EXPECT_EQ(SettingsStore::GetString("名字"), "True");
    EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.1f);
    // The key exists but holds a string, so reading it as a float gives the default, 7.
    EXPECT_EQ(SettingsStore::GetFloat("名字", 7), 7);
    EXPECT_EQ(SettingsStore::GetString("missing", "none"), "none");
    EXPECT_FALSE(SettingsStore::Has("missing"));
}

TEST(SettingsStore, AnUnreadableFileIsSetAside) {
    const TempFolder data;
    Files::Write(data.Path() / "preferences.json", R"({"volume": 0.)");
    Driver game({.dataFolder = data.Path()});
    EXPECT_FALSE(SettingsStore::Has("volume"));
    // The broken text is kept byte for byte under the new name, while the game starts with no
    // settings.
    EXPECT_EQ(Files::Read(data.Path() / "preferences.json.unreadable"), R"({"volume": 0.)");
}

TEST(Device, TakesItsLanguageFromTheLocale) {
    using enum SystemLanguage;
    unsetenv("LANGUAGE");
    // LANG is the last variable to be asked, after LC_ALL and LC_MESSAGES, and an empty one counts
    // as unset. The last case empties LC_ALL and so falls through to es_ES, Spanish. The language
    // code is compared whole: "eso_XX" begins with "es" but gives Other.
    setenv("LANG", "es_ES.UTF-8", 1);
    const std::pair<const char*, SystemLanguage> cases[] = {{"de_AT.UTF-8", German},
                                                            {"en", English},
                                                            {"zh_CN.GB18030", ChineseSimplified},
                                                            {"zh_TW", ChineseTraditional},
                                                            {"zh", Chinese},
                                                            {"fr_FR", Other},
                                                            {"C.UTF-8", Other},
                                                            {"eso_XX", Other},
                                                            {"", Spanish}};
    for (const auto& [locale, language] : cases) {
        setenv("LC_ALL", locale, 1);
        setenv("LC_MESSAGES", "", 1);
        EXPECT_EQ(Device::Language(), language) << locale;
    }
}

TEST(Device, KeepsOneIdForEachDataFolderWhateverTheSeed) {
    // The Driver lives only for this call, so asking twice for the first folder means two separate
    // runs.
    const auto idIn = [](const TempFolder& data) {
        const Driver game({.dataFolder = data.Path()});
        return DeviceIdPlugin::getUniversalID();
    };
    const TempFolder first, second;
    const std::string id = idIn(first);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(idIn(first), id);
    EXPECT_NE(idIn(second), id);
}

TEST(Device, OpensTheStorePageOnlyWhenThereIsOne) {
    Driver game;
    std::vector<std::string> opened;
    Device::overrides.openAddress = [&](const std::string& address) { return opened.push_back(address), true; };
    // No address is set yet, so the call reports false and opens nothing; the list at the end
    // holds only the second call's address.
    EXPECT_FALSE(StorePlugin::toMarket("game", "store"));
    StorePlugin::pageAddress = "https://store.invalid/game";
    EXPECT_TRUE(StorePlugin::toMarket("game", "store"));
    EXPECT_THAT(opened, testing::ElementsAre("https://store.invalid/game"));
}

TEST(Cover, HoldsTheGamesTimeAndTakesItsFingers) {
    struct Counter : Component {
        void OnFrame() override { ++frames; }
        int frames = 0;
    };
    Driver game;
    SceneObject::Create("events").Add<EventSystem>();
    // Builds a layer with a button and counts its taps. Both layers lie under the same point, so
    // the higher order decides which one gets the finger. The doubled braces are fmt's escape for
    // single ones in the JSON.
    const auto screen = [&](int order, int& taps) -> SceneObject& {
        SceneObject& root = game.Build(fmt::format(
            R"({{"layer": "UI", "components": {{"Canvas": {{"order": {}}}, "Image": {{}}, "Button": {{}}}}}})", order));
        root.Require<Button>().onClick.Add([&taps] { ++taps; });
        return root;
    };
    int gameTaps = 0, coverTaps = 0;
    const auto& gameFrames = screen(0, gameTaps).Add<Counter>().frames;
    // This finger is still down when the cover appears. The cover takes it away, so it never
    // becomes a tap on the game's button.
    game.Press({100, 100});

    SceneObject& cover = screen(1, coverTaps);
    const auto& coverFrames = cover.Add<Counter>().frames;
    cover.Add<Cover>().holdsGame = true;
    const auto heldAt = Time::Frame();
    game.Step();
    EXPECT_TRUE(Input::Touches().empty());
    game.Tap({100, 100});
    // The game keeps the single frame it had from the press, while the cover ran three in Step()
    // and Tap() and got the tap.
    EXPECT_EQ(std::tuple(gameTaps, gameFrames, coverTaps, coverFrames), std::tuple(0, 1, 1, 3));
    EXPECT_EQ(Time::Frame(), heldAt);

    cover.Destroy();
    game.Step();
    game.Tap({100, 100});
    // The game gains two frames here, from 1 to 3, where the same two calls gave the cover three.
    // The one tap is the new one; the press from before the cover is not made up for.
    EXPECT_EQ(std::tuple(gameTaps, gameFrames), std::tuple(1, 3));
}
