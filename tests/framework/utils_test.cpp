/*
 * Pins down the static helpers for text, colours, object lookup, assets, logging and background
 * work by comparing exact results. The text tests call them directly; the others create a Driver
 * first, for its assets, scene objects, frames and captured log. Time moves in two ways: Driver
 * steps play frames, while the global hook Device::overrides.now replaces the wall clock.
 */
#include <gmock/gmock.h>

#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"
#include "framework/utils/color_tool.h"
#include "framework/utils/fps.h"
#include "framework/utils/logger.h"
#include "framework/utils/loom.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/resource_loader.h"
#include "framework/utils/str_utils.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

// The logger test compares this type's name and the signature of Sell as text.
struct Kiosk {
    static void Sell(int) { Logger::LogError("sold out"); }
};

TEST(Texts, OfNumbersAndTimes) {
    // WholeText takes 2.5 up to 3 and gives -0.4 no minus sign. FloatText keeps seven significant
    // digits. 90061 seconds are a day, an hour, a minute and a second, and the day is dropped;
    // 3725999 ms lose their fraction. GetMd5Str1 is digits 9 to 24 of the full hash. "/w=="
    // decodes to the byte 0xFF, which is not UTF-8, and the input comes back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {StrUtils::WholeText(2.5f), "3"},
        {StrUtils::WholeText(-0.4f), "0"},
        {StrUtils::FloatText(3), "3"},
        {StrUtils::FloatText(12.3456789f), "12.34568"},
        {StrUtils::FloatText(12345678), "1.234568E+07"},
        {StrUtils::formatDuring(3725), "01:02:05"},
        {StrUtils::formatDuring(90061), "01:01:01"},
        {StrUtils::formatDuring(3725999ms), "01:02:05"},
        {StrUtils::IntToArr(1, 0, 1), "[1,0,1]"},
        {StrUtils::UserMd5("hello"), "5D41402ABC4B2A76B9719D911017C592"},
        {StrUtils::GetMd5Str1("hello"), "BC4B2A76B9719D91"},
        {StrUtils::Base64Decode(StrUtils::Base64Encode("游客")), "游客"},
        {StrUtils::Base64Decode("/w=="), "/w=="},
        {StrUtils::GetUrl(R"(http:\/\/a\/b)"), "http://a/b"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(Texts, OfTheMomentAreInLocalTime) {
    // POSIX zone offsets count westwards, so CST-8 is eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    tzset();
    // This is 01:46:40.6 UTC, or 09:46:40.6 local time. GetDtStr drops the fraction, while
    // GetTimeStamp adds the offset and rounds 0.6 up: 1000000000 + 28800 + 1.
    Device::overrides.now = [] { return std::chrono::system_clock::from_time_t(1'000'000'000) + 600ms; };
    EXPECT_EQ(StrUtils::GetDtStr(), "20010909094640");
    EXPECT_EQ(StrUtils::GetTimeStamp(), "1000028801");
}

TEST(Texts, ListsAndColoursAreReadStrictly) {
    EXPECT_THAT(StrUtils::GetIntArr(" [3, 5,-8] "), ElementsAre(3, 5, -8));
    EXPECT_THAT(StrUtils::GetFloatArr("[0.5,2]"), ElementsAre(0.5f, 2));
    for (const char* bad : {"", "[]", "[1,]", "[1,x]", "[1.5]", "[1 2]", "[+-1]", "[99999999999]"}) {
        EXPECT_THROW(StrUtils::GetIntArr(bad), std::invalid_argument) << bad;
    }
    EXPECT_FALSE(StrUtils::ParseFloat("nan"));

    EXPECT_EQ(ColorTool::GetColor("#00FF4E"), (Color{0, 1, 78.0f / 255, 1}));
    // The first two of eight digits are ignored, so alpha stays 1.
    EXPECT_EQ(ColorTool::GetColor("#8000FF4E"), ColorTool::GetColor("#00FF4E"));
    EXPECT_EQ(ColorTool::GetColor(""), (Color{0, 0, 0, 1}));
    EXPECT_THROW(ColorTool::GetColor("#red"), std::invalid_argument);
}

TEST(Objects, AreFoundDepthFirstAndAMissingOneIsNamed) {
    Driver game;
    SceneObject& root = game.Build(R"({"children": [
        {"name": "a"},
        {"name": "b", "children": [{"name": "c", "active": false, "children": [{"name": "x"}]}]},
        {"name": "d", "children": [{"name": "x"}]}]})");
    root.name = "root";
    // Depth-first order meets the x under b before the one under d, although c is inactive.
    // GetPath leaves out the root it is given.
    EXPECT_EQ(ObjUtils::GetPath(*ObjUtils::FindChild(root, "x"), &root), "b/c/x");
    EXPECT_EQ(ObjUtils::GetPath(ObjUtils::RequireChild(root, "d x").As()), "root/d/x");
    EXPECT_THAT([&] { ObjUtils::RequireChild(root, "a x"); },
                testing::ThrowsMessage<std::logic_error>("root/a has no x"));
}

TEST(ResourceLoader, FindsOutKindsListsFoldersAndUnloadsWhatNobodyHolds) {
    Driver game;
    game.AddAsset("Prefabs/Box/lid.json", "{}");
    game.AddAsset("Prefabs/Box/Inner/pin.json", "{}");
    ResourceLoader& loader = ResourceLoader::Ins();
    EXPECT_EQ(loader.Load("Source/hug").type(), typeid(std::shared_ptr<AudioClip>));
    EXPECT_EQ(loader.Load("Texture/Icon/app").type(), typeid(std::shared_ptr<Texture>));
    EXPECT_FALSE(loader.Load("Prefabs/Box/nothing").has_value());
    EXPECT_EQ(loader.LoadAll("Prefabs/Box").size(), 2u);
    EXPECT_THAT(loader.LoadAll<Prefab>("Prefabs/Box").value(), ElementsAre(testing::Key("lid"), testing::Key("pin")));
    EXPECT_FALSE(loader.LoadAll<Texture>("Prefabs/Box"));

    const auto held = loader.Load<Prefab>("Prefabs/Box/lid");
    // The returned pointer is a temporary, so from here on only the loader can keep pin alive.
    // CallGC does not free it at once; two frames later it is gone, while lid survives through
    // held.
    const std::weak_ptr dropped = loader.LoadAsyn<Prefab>("Prefabs/Box/Inner/pin", nullptr);
    loader.CallGC();
    EXPECT_FALSE(dropped.expired());
    game.Step(2);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(loader.Load<Prefab>("Prefabs/Box/lid"), held);
}

TEST(ResourceLoader, MakesAPanelFillItsParent) {
    Driver game;
    game.AddAsset("Prefabs/panel.json", R"({"scale": 2, "rect": {"anchor": "fill"}})");
    SceneObject& parent = game.Build(R"({"rect": {"size": [300, 100]}})");
    const ResourceLoader& loader = ResourceLoader::Ins();
    ASSERT_NE(loader.InstantiateIdentityPrefab("panel", "mine", &parent, true), nullptr);
    // The prefab's scale of 2 would double this area, so equality shows that the scale was reset.
    EXPECT_EQ(ObjUtils::RequireChild(parent, "mine").As<UiRect>().WorldArea(), parent.Require<UiRect>().WorldArea());
    EXPECT_EQ(loader.InstantiateIdentityPrefab("nothing", "mine", &parent, true), nullptr);
}

TEST(Fps, CountsTheFramesOfEachRealSecond) {
    Driver game;
    auto now = std::chrono::system_clock::now();
    Device::overrides.now = [&] { return now; };
    const Fps& meter = SceneObject::Create("fps").Add<Fps>();
    for (const int rate : {20, 50}) {
        // Three seconds at each rate, in clock steps of 50 ms or 20 ms, leave behind any second
        // that straddles the change.
        for (int frame = 0; frame < 3 * rate; ++frame) {
            now += 1000ms / rate;
            game.Step();
        }
        EXPECT_NEAR(meter.fFps, rate, 1);
    }
    // The lambda refers to a local, so it must not outlive this test.
    Device::overrides.now = nullptr;
}

TEST(Logger, NamesItsCallerUnlessSwitchedOff) {
    Driver game;
    Kiosk::Sell(1);
    EXPECT_THAT(
        game.LogLines(LogLevel::error),
        ElementsAre("   Error:---->   Type:[ Kiosk ]--->  Method:[ static void Sell(int) ]--->  Message:[ sold out ]"));
    game.ClearLog();
    Logger::LogWarningFormat(&SceneObject::Create("till"), "{1} of {0}", 3, "two");
    Logger::LogException(std::out_of_range("empty"));
    EXPECT_THAT(game.LogLines(LogLevel::warning), ElementsAre("two of 3 (till)", "std::out_of_range: empty"));
    game.ClearLog();
    Logger::EnableLogger = false;
    Kiosk::Sell(1);
    Logger::LogFormat("{0}", 1);
    EXPECT_THAT(game.LogLines(), IsEmpty());
}

TEST(Loom, RunsActionsInTheNextFrameOrWhenDueAndNoneOnceDisabled) {
    Driver game;
    std::vector<int> run;
    const Loom::Action note = [&](const std::any& number) { run.push_back(std::any_cast<int>(number)); };
    Loom::QueueOnMainThread(note, 1, 0.5f);
    // An action queued from inside an action waits for the next frame, so 2 follows 3.
    Loom::QueueOnMainThread([&](const std::any&) { Loom::QueueOnMainThread(note, 2); });
    Loom::QueueOnMainThread(note, 3);
    game.Step();
    EXPECT_THAT(run, ElementsAre(3));
    // 1 + 28 + 1 steps make thirty, which is 0.5 s at sixty steps a second.
    game.Step(28);
    EXPECT_THAT(run, ElementsAre(3, 2));
    game.Step();
    EXPECT_THAT(run, ElementsAre(3, 2, 1));

    Loom::Current()->SetEnabled(false);
    Loom::QueueOnMainThread(note, 4);
    game.Step();
    EXPECT_EQ(Loom::Current(), nullptr);
    EXPECT_EQ(run.size(), 3u);
}

TEST(Loom, ANinthWorkerWaitsForAPlaceAndTheQuitJoinsThemAll) {
    Driver game;
    std::atomic<int> ended = 0;
    const auto untilStopped = [&](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
        ++ended;
    };
    // These take all places but one. The next worker takes the last and gives it up after 50 ms by
    // throwing an int, so the RunAsync after it has to block until then.
    for (int i = 1; i < Loom::maxThreads; ++i) Loom::RunAsync(untilStopped);
    Loom::RunAsync([&](std::stop_token) {
        std::this_thread::sleep_for(50ms);
        throw ++ended;
    });
    Loom::RunAsync(untilStopped);
    EXPECT_EQ(ended, 1);
    // Quit has to join the workers, which refer to ended. The sum is maxThreads - 1, the thrower
    // and the one that waited.
    game.Quit();
    EXPECT_EQ(ended, Loom::maxThreads + 1);
}
