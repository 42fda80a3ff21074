/*
 * Plays sample ads through the shared AdMng and checks what they leave behind: the card on screen,
 * the callbacks noted in game.story, the reports posted to the server and the log. The fixture
 * loads the texts before a test body runs. Start then sets up and preloads the ads, which the test
 * of failures skips by calling Initialized itself. Reports returns only what was posted since its
 * last call, so its calls cut a test into phases, while game.story keeps growing until the test
 * ends.
 */
#include <gmock/gmock.h>

#include "ads/ad_card.h"
#include "ads/ad_mng.h"
#include "ads/face_book_manager.h"
#include "data/config/tables.h"
#include "data/player_manager.h"
#include "data/records/json_record.h"
#include "data/records/telemetry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/app.h"
#include "framework/audio_controller.h"
#include "framework/utils/obj_utils.h"
#include "support/client_rig.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

struct Ads : testing::Test {
    Ads() {
        StrConfig::Parse(*Files::Read(Files::ProgramFolder() / "assets/Json/StrConfig.json"));
        game.ReceiveVersion(R"({"isLogInfo": 1})");
    }

    void Start() {
        ads.Initialized(100001);
        ads.Preloading();
        game.Step(3);
    }
    // The last callback is noted as "never", so a call to it would show up in game.story, where no
    // test expects it.
    void PlayRewarded() { ads.PlayRewardedAd(AdsIndex::Rebirth, game.Note("reward"), "rebirth", game.Note("never")); }
    void PlayFullScreen() {
        ads.PlayInterstitialAd(AdsIndex::InterstitialAd, game.Note("watched"), "won", game.Note("never"));
    }
    void Tap(std::string_view name) { game.Tap(ObjUtils::RequireChild(AdCard::Current()->Owner(), name).object); }

    /// "area:status" and ":message" of each report since the last call. They travel side by side, in no order.
    std::vector<std::string> Reports() {
        // The reports travel beside the game, so they get time to arrive before they are counted.
        game.Settle();
        std::vector<std::string> reports;
        // `seen` is a member and goes on where the last call stopped: after two reports it is 2,
        // and the next call begins with the third.
        for (const auto bodies = game.Posted("/common/write_adv/"); seen < bodies.size(); ++seen) {
            const auto report = ReadJson<WriteAdvRequest>(bodies[seen]).value();
            // The message part is there only when the report has one: "won:showfail" without,
            // "rebirth:showfail:rewardVideoAd error " with.
            reports.push_back(*report.area + ':' + *report.adv_status + (report.Message ? ':' + *report.Message : ""));
        }
        return reports;
    }

    ClientRig game;
    AdMng& ads = AdMng::Ins();
    std::size_t seen = 0;
};

}  // namespace

TEST_F(Ads, ARewardedVideoHoldsTheGameAndItsMusicThenPaysOnce) {
    Start();
    AudioController::Ins().PlayBgm(BGMType::main);
    const auto& music = AudioController::Ins().Owner().Require<AudioSource>();
    const double before = Time::SinceStart();

    PlayRewarded();
    // The card is still up after 2.9 seconds and gone after 3.5, while the game's own clock moves
    // by less than 0.1.
    game.Run(2.9s);
    ASSERT_TRUE(AdCard::Current());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_LT(Time::SinceStart() - before, 0.1);
    EXPECT_THAT(game.story, IsEmpty());

    game.Run(0.6s);
    EXPECT_FALSE(AdCard::Current());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_THAT(game.story, ElementsAre("reward"));
    EXPECT_THAT(Reports(), UnorderedElementsAre("rebirth:pullup", "rebirth:complete"));
    EXPECT_TRUE(game.Logged("verify:True amount:3 name:金币"));

    // The next one is loaded already; leaving it early pays nothing.
    PlayRewarded();
    // One second is well before the end of the video, so the cross counts as leaving early.
    game.Run(1s);
    ASSERT_TRUE(AdCard::Current());
    Tap("btn_close");
    EXPECT_THAT(Reports(), UnorderedElementsAre("rebirth:pullup", "rebirth:quit"));
    EXPECT_TRUE(music.IsPlaying());
    // The story still holds the first video's entry, so a single "reward" means that the second
    // paid nothing.
    EXPECT_THAT(game.story, ElementsAre("reward"));
}

TEST_F(Ads, TheAdvertisedAppDownloadsBesideTheVideoAndTheRewardStillComes) {
    Start();
    PlayRewarded();
    game.Run(1s);
    // The three taps must leave the download running: the log shows it paused, yet later finished
    // and installed.
    for (int tap = 0; tap < 3; ++tap) Tap("btn_bar");
    game.Run(3s);
    for (const char* line : {"rewardVideoAd bar click", "下载暂停", "下载完成", "安装完成"}) {
        EXPECT_TRUE(game.Logged(line)) << line;
    }
    EXPECT_FALSE(game.Logged("下载失败"));
    EXPECT_THAT(game.story, ElementsAre("reward"));
}

TEST_F(Ads, AFullScreenVideoShowsAtEveryOtherRequest) {
    Start();
    PlayFullScreen();
    game.Run(4s);
    EXPECT_THAT(Reports(), UnorderedElementsAre("won:pullup", "won:complete"));

    // The second request is reported but opens no card; the third shows one again.
    PlayFullScreen();
    EXPECT_THAT(Reports(), ElementsAre("won:pullup"));
    EXPECT_FALSE(AdCard::Current());

    PlayFullScreen();
    game.Run(1s);
    ASSERT_TRUE(AdCard::Current());
    Tap("btn_bar");
    Tap("btn_close");
    // Closing this video early is reported as complete, where a rewarded one reports quit.
    EXPECT_THAT(Reports(), UnorderedElementsAre("won:pullup", "won:complete"));
    EXPECT_TRUE(game.Logged("fullScreenVideoAd bar click") && game.Logged("OnSkippedVideo") && game.Logged("下载中"));
    EXPECT_THAT(game.story, ElementsAre("watched"));
}

TEST_F(Ads, FailuresAreReportedAndPayNothing) {
    ads.Initialized(100001);
    AdFaults::failToLoad = true;
    PlayRewarded();  // Without preloading these two only make their slots.
    PlayFullScreen();
    game.Step();
    // Loading belongs to no placement, so the area before the first colon is empty.
    EXPECT_THAT(Reports(), UnorderedElementsAre(":loadfail :no ad available   204", ":loadfail"));

    AdFaults::failToLoad = false;
    AdFaults::failToPlay = true;
    PlayRewarded();
    PlayFullScreen();
    // This first pair gets no further than pullup. Only the second pair reaches the player and its
    // failure.
    EXPECT_THAT(Reports(), UnorderedElementsAre("rebirth:pullup", "won:pullup"));
    PlayRewarded();
    PlayFullScreen();
    game.Run(4s);
    EXPECT_THAT(Reports(), UnorderedElementsAre("rebirth:pullup", "won:pullup", "rebirth:showfail:rewardVideoAd error ",
                                                "won:showfail"));
    EXPECT_THAT(game.story, IsEmpty());
}

TEST_F(Ads, NoOtherServerChoiceHasAnyToPlay) {
    for (const auto& [choice, codes] :
         {std::pair{HttpServerAddress::Intranet, 0u}, {HttpServerAddress::abroadFormal, 8u}}) {
        // Has to be set before Start, because the codes that the manager ends up with depend on
        // it: none for the first choice, eight for the second.
        APP::Ins().httpAddress = choice;
        Start();
        EXPECT_EQ(ads.indexs.size(), codes);
        PlayRewarded();
        PlayFullScreen();
        EXPECT_FALSE(AdCard::Current());
        // Longer than a whole video, so a late callback would still reach the story.
        game.Run(4s);
    }
    EXPECT_THAT(game.story, IsEmpty());
}

TEST_F(Ads, TheCardSaysWhoseSampleItIsAndItsTextsFitInEveryLanguage) {
    Start();
    for (const auto language :
         {LanguageType::English, LanguageType::Chinese, LanguageType::Spanish, LanguageType::German}) {
        APP::Ins().Language = language;
        PlayRewarded();
        game.Run(1.5s);
        const auto& title = ObjUtils::RequireChild(AdCard::Current()->Owner(), "btn_bar txt_title").As<Text>();
        EXPECT_THAT(title.text, testing::HasSubstr("Zelvane"));
        for (const Text* text : AdCard::Current()->Owner().GetAllInChildren<Text>()) {
            EXPECT_FALSE(text->text.empty() || text->Overflows()) << text->Owner().name;
        }
        // With the 1.5 seconds above this makes 4.5, enough for the video to end before the next
        // language asks for its own.
        game.Run(3s);
    }
}

TEST_F(Ads, SharingGoesNowhereWithoutAnSdk) {
    FaceBookManager::Share();
    // A login request on its way would have arrived by now, so the empty list below means that
    // none was sent.
    game.Settle();
    EXPECT_FALSE(PlayerManager::Ins().IsFaceBook);
    EXPECT_THAT(game.Posted("/player/login"), IsEmpty());
}
