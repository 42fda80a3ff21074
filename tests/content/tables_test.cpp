/*
 * Checks the shipped tables and assets against each other, so that a wrong id, path or text shows
 * up here and not in play. The fixture signs in on local tables, clears the log and, after each
 * test body, expects no warnings in it. The tests follow the links from rows to assets, texts and
 * other rows, then check the texts' characters, load whole asset folders, and build the levels to
 * see which mechanisms they hold.
 */
#include "data/config/tables.h"

#include <set>

#include <gmock/gmock.h>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/utf8.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite.h"
#include "framework/utils/str_utils.h"
#include "gameplay/level_object.h"
#include "gameplay/mechanisms/brock.h"
#include "gameplay/mechanisms/key_and_door.h"
#include "gameplay/mechanisms/move_wall.h"
#include "gameplay/mechanisms/passoff_wall.h"
#include "gameplay/mechanisms/wrench.h"
#include "gameplay/traps/cannon.h"
#include "gameplay/traps/edged_traps.h"
#include "gameplay/traps/laser.h"
#include "gameplay/traps/pools.h"
#include "gameplay/traps/thunderball.h"
#include "screens/shared/chapters.h"
#include "support/game_session.h"
#include "support/route.h"

using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

// A chest of this type needs no character row; any other type must be the id of one.
constexpr int kGoldReward = 1;

class Content : public testing::Test {
protected:
    Content() {
        game.SignIn();
        game.ClearLog();  // Of the downloads that found no server.
    }
    // Runs after the test body, so a warning logged by any load in it fails that test even when
    // its own checks pass.
    ~Content() override { EXPECT_THAT(game.LogLines(LogLevel::warning), IsEmpty()); }

    GameSession game{{.localTables = true}};
};

template <class Resource>
void ExpectAsset(const std::string& path) {
    EXPECT_TRUE(Resources::Load<Resource>(path)) << path;
}

void ExpectText(int id) {
    EXPECT_TRUE(StrConfig::Get(id)) << "text " << id;
}

// Gives an empty list when the prefab cannot be built, so the caller's check fails and the
// remaining rows are still tested.
std::vector<std::string> AnimationsOf(const std::string& prefab) {
    SceneObject* model = Instantiate(prefab);
    return model ? model->Require<Armature>().AnimationNames() : std::vector<std::string>{};
}

/// The layouts of all levels, in order.
std::vector<SceneObject*> BuildLevels() {
    std::vector<SceneObject*> levels;
    for (const LevelConfig& row : LevelConfig::Rows()) levels.push_back(&*Ref(Instantiate("Prefabs/Level/" + row.res)));
    return levels;
}

// The null pointers only carry the types into the lambda, which the fold expression calls once per
// kind. A kind must occur in at least four levels, and first at an index below 20, that is, within
// levels 1 to 20.
template <class... Kinds>
void ExpectEachInFourLevels(const std::vector<SceneObject*>& levels) {
    const auto expect = [&]<class Kind>(Kind*) {
        const auto holds = [](SceneObject* level) { return level->GetInChildren<Kind>() != nullptr; };
        EXPECT_GE(std::ranges::count_if(levels, holds), 4) << TypeName(typeid(Kind));
        EXPECT_LT(std::ranges::find_if(levels, holds) - levels.begin(), 20) << "the first theme must teach it";
    };
    (expect(static_cast<Kinds*>(nullptr)), ...);
}

}  // namespace

TEST_F(Content, EveryRowPointsAtAssetsTextsAndRowsThatExist) {
    for (const CharacterConfig& skin : CharacterConfig::Rows()) {
        ExpectText(skin.name);
        EXPECT_THAT(AnimationsOf("Prefabs/Model/" + skin.res),
                    IsSupersetOf({"idle", "run", "roll", "fly", "death", "hug", "hook"}));
        EXPECT_THAT(AnimationsOf("Prefabs/Model/" + skin.targetRes), IsSupersetOf({"idle", "hug"}));
        ExpectAsset<Sprite>("Texture/Line/" + skin.dottedline);
        ExpectAsset<Sprite>("Texture/Line/" + skin.solidline);
        ExpectAsset<Sprite>("Texture/Hook/" + skin.hook);
    }
    for (const SmearConfig& trail : SmearConfig::Rows()) {
        ExpectText(trail.name);
        EXPECT_FALSE(AnimationsOf("Prefabs/Smear/" + trail.res).empty()) << trail.res;
    }
    // Ids must run 1, 2, 3 and so on in row order, without gaps.
    for (int id = 1; const LevelConfig& level : LevelConfig::Rows()) {
        SCOPED_TRACE(level.res);
        EXPECT_EQ(level.id, id++);
        EXPECT_EQ(level.scene, Chapters::Of(level.id));
        EXPECT_TRUE(SceneConfig::Get(level.scene));
        ExpectAsset<Prefab>("Prefabs/Level/" + level.res);
        EXPECT_TRUE(std::filesystem::exists(Route::FileOf(level.res)));
        for (const auto& star : {level.twoStar, level.threeStar}) {
            // The size is tested first, so an empty or short list fails the check and is not
            // indexed.
            EXPECT_TRUE(star.size() == 2 && ClearanceConfig::Get(star[0]));
        }
    }
    for (const SceneConfig& theme : SceneConfig::Rows()) {
        ExpectText(theme.name);
        ExpectAsset<Prefab>("Prefabs/UI/Normal/" + theme.mainuiRes);
        // Checks the numbers written in the column. For "[1,20]" these are the two ends of the
        // range, not the levels between them.
        for (const int level : StrUtils::GetIntArr(theme.level)) EXPECT_EQ(LevelConfig::Get(level)->scene, theme.id);
        for (const int chest : StrUtils::GetIntArr(theme.rewards)) EXPECT_TRUE(RewardConfig::Get(chest));
    }
    for (const RewardConfig& chest : RewardConfig::Rows()) {
        ExpectAsset<Sprite>("Texture/Icon/" + chest.icon);
        EXPECT_TRUE(chest.type == kGoldReward || CharacterConfig::Get(chest.type)) << "chest " << chest.id;
    }
    for (const GuideConfig& step : GuideConfig::Rows()) {
        ExpectText(step.strid);
        EXPECT_EQ(StrUtils::GetFloatArr(step.position).size(), 2u);
        // A step belongs to a level by sharing its id, or is one of the three ids 1002 to 1004.
        EXPECT_TRUE(LevelConfig::Get(step.id) || (step.id >= 1002 && step.id <= 1004)) << "step " << step.id;
    }
    for (const ClearanceConfig& condition : ClearanceConfig::Rows()) ExpectText(condition.remark);
    for (int segment = 1; segment <= 8; ++segment) EXPECT_TRUE(TurnTableConfig::Get(segment));
    // The list skips 5, so a missing row of that id does not fail here.
    for (const int offer : {1, 2, 3, 4, 6}) EXPECT_TRUE(SystemConfig::Get(offer));
}

TEST_F(Content, EveryTextHasOneRowWithFourLanguagesThatTheFontsCanShow) {
    std::set<int> ids;
    for (const StrConfig& row : StrConfig::Rows()) {
        SCOPED_TRACE(row.id);
        // `insert` reports false for an id already in the set, which exposes a second row of the
        // same id.
        EXPECT_TRUE(ids.insert(row.id).second);
        for (const std::string& text : {row.en, row.zh, row.sp, row.ge}) {
            EXPECT_NE(text, "");
            for (const char32_t code : DecodeUtf8(text)) {
                // A line break needs no glyph; every other character must exist in the title
                // typeface.
                EXPECT_TRUE(code == U'\n' || Fonts::Has(Typeface::title, code)) << text;
            }
        }
    }
}

TEST_F(Content, EveryAssetLoads) {
    const auto loadAll = []<class Resource>(std::string_view folder, Resource*) {
        const std::vector<std::string> paths = Resources::List(folder, Resource::kExtensions);
        // Without this, a wrong folder name would give an empty list and the loop would pass
        // having loaded nothing.
        EXPECT_FALSE(paths.empty()) << folder;
        for (const std::string& path : paths) ExpectAsset<Resource>(path);
    };
    loadAll("Texture", static_cast<Sprite*>(nullptr));
    loadAll("Source", static_cast<AudioClip*>(nullptr));
    loadAll("Scenes", static_cast<Prefab*>(nullptr));
    loadAll("Prefabs", static_cast<Prefab*>(nullptr));
}

TEST_F(Content, EveryTrapIsTaughtInTheFirstThemeMetInFourLevelsAndRemovableByTheRescue) {
    const std::vector<SceneObject*> levels = BuildLevels();
    ExpectEachInFourLevels<Dici, Blade, Chilun, Knife, Water, Poison, Thunderball, Cannon, Laser, Brock, DisButton,
                           PassoffWall, Wrench, KeyOrigan, LockOrigan, Door, MoveWall>(levels);
    for (SceneObject* level : levels) {
        // The condition runs one way: a level that holds an `OriganBase` must hold an
        // `OriganGroup`, while levels without one are skipped.
        if (level->GetInChildren<OriganBase>()) {
            EXPECT_TRUE(level->GetInChildren<OriganGroup>()) << level->name;
        }
    }
}
