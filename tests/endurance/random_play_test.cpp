/*
 * Plays the game at random from a seed, in spells against a server of changing mood, and demands
 * after each spell that a usable home screen can be reached and that no exception was logged. The
 * monkey and the test's own loops advance the game through Frame(), which steps it, lets the
 * server reply and notes the screens, ads and levels seen. After the last spell these notes are
 * checked for gaps.
 */
#include <atomic>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ads/ad_card.h"
#include "data/player_manager.h"
#include "endurance/monkey.h"
#include "endurance/shipped_levels.h"
#include "engine/core/time.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"
#include "screens/login/change_name_view.h"
#include "screens/shared/level_road.h"
#include "screens/shared/offer_chance.h"
#include "support/fickle_server.h"
#include "support/game_session.h"
#include "support/seeded_account.h"

using testing::IsEmpty;

namespace {

using Mood = FickleServer::Mood;

// Also the stride between seeds and the modulus that deals out the levels. With
// --gtest_random_seed=2, run 3 gets seed 3 + 5 * 2 = 13, which no other run shares.
constexpr int kRuns = 5;
constexpr int kFramesPerRun = 40'000;
/// After each spell the way home is tried.
constexpr int kFramesPerSpell = 1'300;
constexpr int kFramesPerMood = 200;
constexpr int kFramesPerPicture = 2'000;

constexpr SystemLanguage kLanguages[] = {SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::Spanish,
                                         SystemLanguage::German};
// Repeats are weights: sound and rubbish come up two times in six, slow and down once each.
constexpr Mood kMoods[] = {Mood::sound, Mood::sound, Mood::slow, Mood::down, Mood::rubbish, Mood::rubbish};

/// The parameter is the run's number, which gives its seed and its share of the levels.
class RandomPlay : public testing::TestWithParam<int> {
protected:
    RandomPlay() {
        Device::overrides.deviceId = "monkey";
        Device::overrides.now = [this] { return Now(); };
        for (ViewDef id = ViewDef::UIMainView; id != ViewDef::MAX; id = ViewDef(int(id) + 1)) {
            if (id != ViewDef::UIFightTopView) unseen.insert(id);
        }
    }

    std::chrono::system_clock::time_point Now() const {
        return std::chrono::sys_days(std::chrono::year(2030) / 1 / 1) +
               std::chrono::seconds(frames / Time::kFramesPerSecond + secondsAway);
    }

    void Frame() {
        // Comes before the step, so that what the game asks for in this frame already meets the
        // new mood. While slow, replies are let out in one frame of 200 on average.
        if (fickle && frames % kFramesPerMood == 0) SetMood(kMoods[chance() % std::size(kMoods)]);
        game.Step();
        // An undrawn frame takes no time, so without this every reply would be late.
        if (mood != Mood::slow || chance() % kFramesPerMood == 0) server.Flush();
        if (++frames % kFramesPerPicture == 0) Engine::Draw();

        std::erase_if(unseen, GameSession::Shows);
        sawAnAd |= AdCard::Current() != nullptr;
        const GameScene* level = GameScene::Current();
        if (level && level->isStart && level->rescue) levelsPlayed.insert(PlayerManager::Ins().CurLevel);
    }

    void SetMood(Mood next) { server.SetMood(mood = next, chance()); }

    /// Random play against a fickle server; then the server recovers, and there must be a way home.
    void PlayASpell() {
        fickle = true;
        // Only the callback into Frame() moves the count, and a deed can take many frames, so the
        // last one may run past the end.
        for (const int end = frames + kFramesPerSpell; frames < end;) monkey.Act();
        fickle = false;
        // Needed because Frame() draws no more moods now, and a server that was down would stay
        // down all the way home.
        SetMood(Mood::sound);
        ASSERT_TRUE(monkey.GoHome()) << "no way on at frame " << frames << " from" << OpenScreens();
        ASSERT_THAT(game.LogLines(LogLevel::exception), IsEmpty()) << "before frame " << frames;
        game.ClearLog();
    }

    // The second request goes out only from the callback of the first, and the six frames leave
    // room for both replies. It counts on the sound mood in which PlayASpell() ends.
    void RefreshAccount() {
        LocalPlayer().InquirePlayerInfo([] { LocalPlayer().Inquire(); });
        for (int frame = 0; frame < 6; ++frame) Frame();
    }

    static std::string OpenScreens() {
        std::string names;
        for (ViewDef id = ViewDef::UIMainView; id != ViewDef::MAX; id = ViewDef(int(id) + 1)) {
            if (GameSession::Shows(id)) names += " " + NameOf(id);
        }
        return names;
    }

    /// --gtest_random_seed=N gives other games.
    const unsigned seed = GetParam() + kRuns * GTEST_FLAG_GET(random_seed);
    std::mt19937 chance{seed};
    std::atomic<int> frames = 0;
    std::atomic<int> secondsAway = 0;
    bool fickle = false;
    Mood mood = Mood::sound;

    std::set<ViewDef> unseen;
    std::set<int> levelsPlayed;
    bool sawAnAd = false;

    // The order matters: the server reads the counters above through Now(), the game needs the
    // server's host, and the monkey drives the game. They are destroyed in reverse.
    FickleServer server{[this] { return Now(); }};
    GameSession game{{.language = kLanguages[seed % std::size(kLanguages)],
                      .windowSize = {480, 270},
                      .server = server.Host(),
                      .seed = seed}};
    Monkey monkey{seed, [this] { Frame(); }, [this](std::chrono::seconds away) { secondsAway += int(away.count()); }};
};

/// Few levels ask for a rating, and chance would seldom win just those.
void LetEveryWinAskForARating() {
    const auto table = std::make_shared<LevelConfig>(*LevelConfig::config);
    for (LevelConfig& level : table->datas) level.evaluate = 1;
    LevelConfig::config = table;
    const auto chances = std::make_shared<SystemConfig>(*SystemConfig::config);
    std::ranges::find(chances->datas, int(Offer::Rating), &SystemConfig::id)->randNumSpc = 1;
    SystemConfig::config = chances;
}

}  // namespace

TEST_P(RandomPlay, ThrowsNothingAndAlwaysLeavesAWayOn) {
    SeededAccount account(game, "monkey", server.BackDoor());
    // Run 0 starts with levels 1 to 11 won, run 4 with levels 1 to 59.
    account.Play(1, 12 * (GetParam() + 1) - 1, 3);
    account.GrantGold();
    ASSERT_NO_FATAL_FAILURE(PlayASpell());
    LetEveryWinAskForARating();

    std::vector<int> ownLevels{1};
    for (const LevelConfig& level : ShippedLevels()) {
        if (level.id % kRuns == GetParam()) ownLevels.push_back(level.id);
    }
    // Spells begin by turns in a level and at home.
    for (std::size_t spell = 0; frames < kFramesPerRun || spell < 2 * ownLevels.size(); ++spell) {
        RefreshAccount();
        if (spell % 2 == 0) {
            // Spells 0, 2 and 4 take entries 0, 1 and 2 of the list. The loop's second condition
            // gives each entry its turn even when the frames are used up.
            const int level = ownLevels[spell / 2 % ownLevels.size()];
            PlayerManager::Ins().CurLevel = level;
            ScenesManager::Ins().LoadScene(SceneMark::Game, level, /*isDull=*/chance() % 4 == 0);
            while (ScenesManager::Ins().isLoadIng) Frame();
        } else if (spell % 8 == 3) {
            // With all stamina spent and the account read again, the start of level 1 meets a
            // player who has none left.
            account.SpendStamina(LocalPlayer().Hp);
            RefreshAccount();
            StartLevel(1);
        } else if (spell % 8 == 7) {
            // No button leads to these two.
            ViewManager::Ins().open(ViewDef::UIChangeNameView, {ChangeNameType::normal});
            ViewManager::Ins().open(ViewDef::UIMaskView, {1});
        }
        ASSERT_NO_FATAL_FAILURE(PlayASpell());
    }

    for (const ViewDef id : unseen) ADD_FAILURE() << "it never reached " << NameOf(id);
    EXPECT_TRUE(sawAnAd);
    EXPECT_THAT(levelsPlayed, testing::IsSupersetOf(std::set(ownLevels.begin(), ownLevels.end())));
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomPlay, testing::Range(0, kRuns));
