/*
 * Runs the toolbox's animation routines and the GlideUtils presets frame by frame and checks where
 * a moving value starts, turns and ends. The scale, swing and effect tests go through Turns, which
 * starts a routine, steps the Driver until it is done and leaves the frame count in the fixture.
 * The fixture's card stands at (1, 2, 3) with scale 2; where a test animates it several times,
 * each call starts from the state the one before has left.
 */
#include <gmock/gmock.h>

#include "engine/physics/box_collider_3d.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/text.h"
#include "framework/toolbox/glide_utils.h"
#include "framework/toolbox/utils.h"
#include "support/driver.h"
#include "support/near.h"

namespace {

using testing::FloatNear;
using testing::Pointwise;

class ToolboxMotion : public testing::Test {
protected:
    ToolboxMotion() { Utils::Init(); }

    /// Runs a routine to its end, and returns the first and last reading and those at which the readings turn round.
    std::vector<float> Turns(Routine routine, const std::function<float()>& read) {
        Utils::StartConroutine(routine);
        std::vector<float> turns{read()};
        // The limit of 1000 keeps a routine that does not finish from hanging the run; the check
        // below then fails.
        for (frames = 0; !routine.Done() && frames < 1000; ++frames) {
            game.Step();
            const float last = turns.back();
            if (read() == last) continue;
            // A reading that goes on in the same direction replaces the last one: 1, 1.5, 2, 1.5
            // leaves 1, 2, 1.5. The first reading stays because nothing is dropped while it is
            // alone.
            if (turns.size() > 1 && (read() > last) == (last > turns[turns.size() - 2])) turns.pop_back();
            turns.push_back(read());
        }
        EXPECT_TRUE(routine.Done());
        return turns;
    }
    static auto Are(std::vector<float> values) { return Pointwise(FloatNear(0.01f), values); }

    Driver game;
    SceneObject& card = game.Build(R"({"position": [1, 2, 3], "scale": 2})");
    // The card is built at scale 2, so halving makes its resting size read as 1.
    const std::function<float()> scale = [this] { return card.LocalScale().x / 2; };
    int frames = 0;
};

TEST_F(ToolboxMotion, WaitsAndCountsDownAcrossScenes) {
    EXPECT_EQ(Utils::HalfScreenHeight, 360);
    EXPECT_TRUE(Utils::WaitTrue([] { return true; }).Done());
    bool rang = false;
    Utils::StartCountDown(1, [&] { rang = true; });
    Utils::StopConroutine(Utils::StartConroutine(Utils::CountDown(0.5f, [] { ADD_FAILURE(); })));
    const Routine waiting = Utils::WaitTrue([&] { return rang; });
    game.AddAsset("Scenes/Empty.json", "{}");
    SceneLoader::Load("Empty");
    // The countdown of 1 second is 60 frames, and the scene change in between must not end it.
    game.Step(59);
    EXPECT_FALSE(waiting.Done());
    game.Step();
    EXPECT_TRUE(waiting.Done());
}

TEST_F(ToolboxMotion, ScalesAndComesBack) {
    EXPECT_THAT(Turns(Utils::CastSceneObject(card, 2, 0, 1), scale), Are({2, 1}));
    EXPECT_NEAR(frames, 61, 1);
    // The smaller bound is visited first, whichever way round the two are given. In the next call
    // the factor 0.75 brings the peak from 2 down to 1.5 in the second round.
    EXPECT_THAT(Turns(Utils::ScalePingpong(card, 1, 1, 0.8f, 1.2f, 0.5f), scale), Are({0.987f, 0.8f, 1.2f, 1}));
    EXPECT_NEAR(frames, 46, 1);
    EXPECT_THAT(Turns(Utils::ScalePingpong(card, 2, 1, 2, 0.5f, 0.75f), scale), Are({0.95f, 0.5f, 2, 0.625f, 1.5f, 1}));
    EXPECT_THAT(Turns(Utils::ScalePingpong(card, 5, 1, 3, 3, 1), scale), Are({1}));

    EXPECT_THAT(Turns(Utils::HidePopupWindow(card), [&] { return card.ActiveSelf(); }), Are({1, 0}));
    EXPECT_EQ(frames, 16);
    EXPECT_THAT(Turns(Utils::ShowPopupWindow(card), scale), Are({0.5f, 1}));
    EXPECT_EQ(frames, 20);
    EXPECT_TRUE(card.ActiveSelf());
}

TEST_F(ToolboxMotion, SwingsAndShakes) {
    // Brings the angle into -180 to 180, so that 330 degrees reads as -30.
    const auto angle = [&] { return std::remainder(card.EulerAngles().z, 360.0f); };
    const Vec3 ahead{0, 0, 1};
    // The factor 0.5 halves the second round, from 30 to 15. Below, 405 degrees swings like 45,
    // and a factor of 0 leaves no movement after the first round.
    EXPECT_THAT(Turns(Utils::RotatePingpong(card, 2, 1, -30, 0.5f, ahead), angle), Are({-2, -30, 30, -15, 15, 0}));
    EXPECT_THAT(Turns(Utils::RotatePingpong(card, 1, 1, 405, 1, ahead), angle), Are({-3, -45, 45, 0}));
    EXPECT_THAT(Turns(Utils::RotatePingpong(card, 3, 1, 30, 0, ahead), angle), Are({-2, -30, 30, 0}));

    const auto shakes = Turns(Utils::Vibration(card, 0.5f, 0, 0.25f, 0), [&] { return card.LocalPosition().y; });
    EXPECT_GT(shakes.size(), 10u);
    EXPECT_THAT(shakes, testing::Each(FloatNear(2, 0.25f)));
    EXPECT_EQ(card.LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(ToolboxMotion, CountsOnALabel) {
    const Text& label = card.Add<Text>();
    const auto count = [&](int from, int to, int times) {
        std::string shown;
        for (const Routine run = Utils::StartConroutine(Utils::NumberChange(from, to, times, card, 0)); !run.Done();) {
            shown += label.text + " ";
            game.Step();
        }
        return shown;
    };
    // 10 / 3 is cut to a step of 3, and the last text is the target itself. Likewise 11 / 4 gives
    // four steps of 2, down to 3, and then 0.
    EXPECT_EQ(count(0, 10, 3), "3 6 9 10 ");
    EXPECT_EQ(count(11, 0, 4), "9 7 5 3 0 ");
    EXPECT_EQ(count(0, 10, 0), "");
    EXPECT_EQ(game.LogLines(LogLevel::exception).size(), 1u);
}

TEST_F(ToolboxMotion, MeasuresPausesAndResetsEffects) {
    SceneObject& effect = game.Build(R"({"components": {"ParticleSystem": {"duration": 2}}, "children": [
        {"name": "embers", "components": {"ParticleSystem": {"loop": true}}},
        {"name": "smoke", "active": false, "components": {"ParticleSystem": {"startDelay": 2, "startLifetime": 3}}}]})");
    const auto& embers = effect.Child(0).Require<ParticleSystem>();
    // The looping embers makes this endless. The next call leaves loops out and gets 5, as much as
    // smoke's delay of 2 and lifetime of 3 together.
    EXPECT_EQ(Utils::GetEffectDuration(effect, false), INFINITY);
    EXPECT_EQ(Utils::GetEffectDuration(effect, true), 5);

    game.Run(0.5s);
    Utils::PauseEffect(effect, true);
    game.Run(2s);
    Utils::PauseEffect(effect, false);
    game.Run(0.25s);
    // 0.5 s before the pause and 0.25 s after it; the 2 s between do not count, though only the
    // parent was passed to PauseEffect.
    EXPECT_NEAR(embers.time, 0.75f, 0.001f);
    EXPECT_EQ(embers.ParticleCount(), 8);

    EXPECT_THAT(Turns(Utils::FlickEffect({effect}, 1), [&] { return effect.ActiveSelf(); }), Are({1, 0}));
    // After FlickEffect the particles are gone and the time is back at 0, whereas Flicker leaves
    // particles on the hidden object.
    EXPECT_EQ(embers.ParticleCount(), 0);
    EXPECT_EQ(embers.time, 0);
    EXPECT_THAT(Turns(Utils::Flicker({effect}, 1), [&] { return effect.ActiveSelf(); }), Are({1, 0}));
    EXPECT_GT(embers.ParticleCount(), 0);
}

TEST_F(ToolboxMotion, ArrangesObjects) {
    Utils::Objects row;
    for (const char* name : {"a", "b", "c"}) row.push_back(SceneObject::Create(name, &card));
    const auto active = [&] {
        return fmt::format("{:d}{:d}{:d}", row[0]->ActiveSelf(), row[1]->ActiveSelf(), row[2]->ActiveSelf());
    };
    Utils::ToggleOn(row, 1);
    EXPECT_EQ(active(), "010");
    Utils::ToggleOff(row, 1);
    EXPECT_EQ(active(), "101");
    Utils::ActiveN(row, 2);
    EXPECT_EQ(active(), "110");

    row[0]->SetLocalScale({1, -2, -3});
    // The flags choose a sign instead of turning it over: false makes an axis negative, so y stays
    // -2, and true makes it positive.
    Utils::Flip(*row[0], false, false, true);
    EXPECT_THAT(row[0]->LocalScale(), IsAt(-1, -2, 3));
    Utils::NormalizeInWorld(*row[0]);
    EXPECT_THAT(row[0]->Position(), IsAt(0, 0, 0));
    EXPECT_EQ(Utils::GetRelativePath(&card, SceneObject::Create("x", row[1].Get())), "b/x");

    Utils::DestroyChildren(card);
    EXPECT_EQ(card.ChildCount(), 0);
    game.Step();
    EXPECT_FALSE(row[2]);
}

TEST_F(ToolboxMotion, NoticesTheInterfaceAndShieldsAScreenOnce) {
    SceneObject& screen = game.Build(R"({"layer": "UI", "components": {"Canvas": {}}, "children": [
        {"name": "panel", "rect": {"size": [100, 100]}, "components": {"Image": {}}}]})");
    game.Tap(screen.Child(0));
    EXPECT_TRUE(Utils::IsHoverUI());
    game.Tap(Vec2{5, 5});
    EXPECT_FALSE(Utils::IsHoverUI());

    Utils::AddModalCollider(screen);
    auto& shield = screen.Require<BoxCollider3D>();
    EXPECT_EQ(shield.WorldBounds().Raycast({{4000, -4000, 0}, {0, 0, 1}}), 5);
    // Marks the shield, so that a second call that resized or replaced it would show.
    shield.size = {};
    Utils::AddModalCollider(screen);
    EXPECT_THAT(screen.GetInChildren<BoxCollider3D>()->size, IsAt(0, 0));
    EXPECT_EQ(screen.GetAllInChildren<BoxCollider3D>().size(), 1u);
}

TEST_F(ToolboxMotion, PresetsStartAndEndWhereTheyShould) {
    using G = GlideUtils;
    const auto place = &SceneObject::LocalPosition, size = &SceneObject::LocalScale,
               turn = &SceneObject::LocalEulerAngles;
    // One row watches one property of one preset, at 60 frames a second: 24 frames are 0.4 s. A
    // preset may have several rows, as DoEnterAnim has for place and size.
    const struct {
        void (*start)(SceneObject&);
        Vec3 (Transform::*read)() const;
        Vec3 from, to;
        int frames;
    } presets[] = {
        {G::DoEnterAnim, place, {900, 0, 0}, {}, 90},
        {G::DoEnterAnim, size, Vec3{0.2f}, Vec3{1}, 60},
        {[](auto& go) { G::DoEnterSaleAnim(go, -1); }, size, Vec3{0.1f}, Vec3{1}, 24},
        {[](auto& go) { G::DoHideSaleAnim(go, 0.25f); }, size, Vec3{1}, {}, 15},
        {[](auto& go) { G::DoEnlargeSaleAnim(go, 3, 9); }, size, Vec3{1}, Vec3{3}, 24},
        {G::DoDownToUpAnim, place, {0, 1320, 0}, {}, 24},
        {G::DoUpToDownAnim, place, {0, -1320, 0}, {}, 24},
        {G::DoLeftToRightAnim, place, {-900, 0, 0}, {}, 24},
        {G::DoRightToLeftAnim, place, {900, 0, 0}, {}, 24},
        {[](auto& go) { G::DoDownToUpAnim(go, 50); }, place, {1, 2, 3}, {1, 50, 3}, 24},
        {[](auto& go) { G::DoToUpAnim(go, 50, 1, -7); }, place, {1, -7, 3}, {1, 50, 3}, 60},
        {[](auto& go) {
             // Lands on the given x and y and has z at 0, unlike DoMovePosAnim, which keeps the
             // object's own y and z.
             G::DoLeftUPtoPosAnim(go, {5, 6});
         },
         place,
         {-1000, 1500, 0},
         {5, 6, 0},
         24},
        {[](auto& go) { G::DoMovePosAnim(go, 40); }, place, {1, 2, 3}, {40, 2, 3}, 24},
        {[](auto& go) { G::DoRotateAnim(go, 90); }, turn, {}, {0, 0, 90}, 24},
        {[](auto& go) { G::DoRotateYAnim(go, 60, 0.5f); }, turn, {}, {0, 60, 0}, 30},
    };
    for (const auto& preset : presets) {
        SCOPED_TRACE(&preset - presets);
        SceneObject& go = game.Build(R"({"position": [1, 2, 3]})");
        preset.start(go);
        EXPECT_EQ((go.*preset.read)(), preset.from);
        // One frame short of the end the value must not have arrived, and the next frame must land
        // on the target exactly, so both a shorter and a longer duration fail.
        game.Step(preset.frames - 1);
        EXPECT_NE((go.*preset.read)(), preset.to);
        game.Step();
        EXPECT_EQ((go.*preset.read)(), preset.to);
    }
}

TEST_F(ToolboxMotion, HidingHopsAwayAndAFlipComesBack) {
    SceneObject& button = SceneObject::Create("button");
    GlideUtils::DoHideAnim(card, &button);
    game.Run(1.75s);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_GT(card.LocalPosition().y, 99);
    game.Run(0.25s);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(card.ActiveSelf());
    EXPECT_THAT(card.LocalPosition(), IsAt(0, 0));
    EXPECT_THAT(card.LocalScale(), IsAt(1, 1, 1));

    GlideUtils::DoRightToLeftAnim(card);
    game.Run(0.2s);
    GlideUtils::DoFanzhuanAnim(card);
    game.Run(0.2s);
    // The slide from 900 to 0 takes 0.4 s; it is turned back half way and after another 0.2 s is
    // at its start again.
    EXPECT_THAT(card.LocalPosition(), IsAt(900, 0));
}

}  // namespace
