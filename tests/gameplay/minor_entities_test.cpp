/*
 * Checks three small parts on their own, without a played level: the list of walls under a foot,
 * the rising death entity with its animation, and the list and names of scene items. The first two
 * run on hand-built objects and step the driver; the last needs plain values only.
 */
#include "gameplay/minor_entities.h"

#include <gmock/gmock.h>

#include "engine/anim/armature.h"
#include "gameplay/death_entity.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_item.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

TEST(FootEntity, KnowsTheWallsUnderItUntilItLeavesThemOrTheyGo) {
    Driver game;
    SceneObject& room = game.Build(R"({"children": [
        {"name": "wall_floor", "scale": [4, 1, 1], "components": {"BoxCollider3D": {}}},
        {"name": "wall_roof", "position": [0, 1.8], "components": {"BoxCollider3D": {}}},
        {"name": "wall_behind", "position": [0, 0, 3], "components": {"BoxCollider3D": {}}},
        {"name": "crate", "components": {"BoxCollider3D": {}}}]})");
    SceneObject& foot = game.Build(R"({"components": {"BoxCollider3D": {}, "FootEntity": {}}})");
    const auto standAt = [&](Vec3 place) {
        foot.SetPosition(place);
        game.Step(3);
        return foot.Require<FootEntity>().colls;
    };
    // The floor reaches from -2 to 2 and the foot 0.5 to either side, so they touch up to 2.5: 2.4
    // counts and 2.6 does not. The roof overlaps the foot from above and the crate from below, yet
    // neither is listed.
    EXPECT_THAT(standAt({0, 0.9f, 0}), ElementsAre("wall_floor"));
    EXPECT_THAT(standAt({2.6f, 0.9f, 0}), IsEmpty());
    EXPECT_THAT(standAt({2.4f, 0.9f, 0}), ElementsAre("wall_floor"));
    room.Destroy();
    EXPECT_THAT(standAt({2.4f, 0.9f, 0}), IsEmpty());
}

TEST(DeathEntity, PlaysItsScenesAnimationAndRisesOnlyOnceMovedInABattle) {
    Driver game;
    game.AddAsset("Test/flood.json", R"({"base": "Armature/star", "animations": {
        "operation1": {"duration": 1}, "operation2": {"duration": 1}, "operation3": {"duration": 1}}})");
    SceneObject& flood =
        game.Build(R"({"components": {"Armature": {"data": "Test/flood"}, "DeathEntity": {"diff": 0.5}}})");
    auto& death = flood.Require<DeathEntity>();
    GameScene level(1, false);
    for (const auto& [id, animation] : {std::pair{1, "operation2"}, {2, "operation1"}, {3, "operation3"}}) {
        death.Init(id, &level);
        EXPECT_EQ(death.Animator()->LastAnimationName(), animation);
    }

    level.battleAction = true;
    game.Run(1s);
    level.battleAction = false;
    death.Move();
    game.Run(1s);
    // Move was called outside a battle, and the battle before it ran without Move; it takes both.
    // Then 2 s bring the entity from -10 to -7.
    EXPECT_EQ(flood.Position().y, -10);
    level.battleAction = true;
    game.Run(2s);
    EXPECT_NEAR(flood.Position().y, -7, 0.01f);
}

TEST(SceneItems, AreListedRemovedAndNamed) {
    SceneItemList list;
    EXPECT_EQ(list.GetLastY(), std::nullopt);
    list.Add({.id = 1, .posY = 2});
    list.Add({.id = 1, .posY = 5});
    list.Remove(9);
    list.Remove(1);
    EXPECT_EQ(list.data.size(), 1u);
    // Two items share the id 1; the first goes and the one at 5 stays.
    EXPECT_EQ(list.GetLastY(), 5);

    for (const auto& [type, name] :
         {std::pair{-1, "ban-1"}, {3, "ban3"}, {4, "xiaoshiban"}, {5, "zhangaiban"}, {6, ""}}) {
        EXPECT_EQ(SceneTool::GetResName(type, "ban"), name);
    }
}
