/*
 * Loads scenes through ScenesManager with a scene type that notes its construction, start and end
 * in one shared list, then checks the loading bar, the fate of an old object and the order of
 * those notes.
 */
#include <gmock/gmock.h>

#include "engine/ui/slider.h"
#include "framework/hooks.h"
#include "support/game_session.h"

using testing::ElementsAre;

namespace {

std::vector<std::string> calls;

struct NotingScene : Scenebase {
    explicit NotingScene(int id) : id(std::to_string(id)) { calls.push_back("new " + this->id); }
    void Start() override { calls.push_back("start " + id); }
    void Destory() override { calls.push_back("end " + id); }

    const std::string id;
};

}  // namespace

TEST(Scenes, LoadBehindABarThatFillsInTenFramesAndOneAtATime) {
    GameSession game{{.localTables = true}};
    game.SignIn();
    hooks.makeScene = [](SceneMark, int id, bool) { return std::make_shared<NotingScene>(id); };
    ScenesManager& scenes = ScenesManager::Ins();
    const Ref<SceneObject> oldObject = SceneObject::Create("old");

    scenes.LoadScene(SceneMark::Main, 1);
    // Asked for while scene 1 is still loading, so it is dropped: no "new 2" turns up in the list
    // below.
    scenes.LoadScene(SceneMark::Main, 2);
    const Ref<Slider> bar = SceneObject::Find("Slider")->Get<Slider>();
    game.Step(5);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    game.Step(5);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_TRUE(oldObject);

    game.WaitForScene(SceneMark::Main);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(bar);
    scenes.LoadScene(SceneMark::Main, 3);
    game.WaitForScene(SceneMark::Main);
    // Scene 3 is built before scene 1 ends, and starts only after that.
    EXPECT_THAT(calls, ElementsAre("new 1", "start 1", "new 3", "end 1", "start 3"));
}
