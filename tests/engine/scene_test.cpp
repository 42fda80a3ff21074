/*
 * Plays short scenes through a Driver and checks which callbacks the components get, in which
 * order, and where objects end up. Witness writes a line per callback, with its owner's name, to
 * the global list `calls`; a test steps frames, takes the list and compares it whole, so one call
 * too many fails as surely as a lost one. The list outlives a single test, and its lines stay
 * until TakeCalls takes them. The last tests check clock, random numbers and UTF-8 by their values
 * alone.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_loader.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> calls;

class Witness : public Component {
public:
    void Describe(Fields& fields) override { fields("other", other)("number", number); }
    // The suffix tells whether the link was already set at the wake: `a` may link to `b`, which
    // wakes after it, and must still say linked.
    void OnWake() override { Note(other ? "wake, linked" : "wake"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        Note("frame");
        if (eachFrame) eachFrame();
    }
    void OnDisable() override { Note("disable"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroy"); }

    Ref<Witness> other;
    int number = 0;
    Callback eachFrame;

private:
    void Note(const std::string& what) { calls.push_back(Owner().name + " " + what); }
};

const ComponentType<Witness> kType{"Witness"};

std::vector<std::string> TakeCalls() {
    return std::exchange(calls, {});
}

MATCHER_P(IsNear, expected, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, expected) < 1e-4f;
}

}  // namespace

TEST(Lifetime, AComponentWakesAtOnceAndHasItsFirstFrameBeforeAnyOther) {
    Driver game;
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    SceneObject::Create("a", &parent).Add<Witness>();
    game.Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());

    parent.SetActive(true);
    // No step lies between, so the wake has to happen inside SetActive itself.
    EXPECT_THAT(TakeCalls(), ElementsAre("a wake"));
    game.Step(2);
    parent.SetActive(false);
    game.Step();
    parent.SetActive(true);
    game.Step();
    // The two steps give `first` once and `frame` twice; the step while inactive gives nothing.
    // Coming back brings neither a second wake nor a second first frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("a first", "a frame", "a frame", "a disable", "a frame"));

    Engine::SetPaused(true);
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Engine::AtShutdown([] { calls.push_back("threads joined"); });
    game.Quit();
    // The shutdown action runs between quit and disable, so the components still exist while it
    // works.
    EXPECT_THAT(TakeCalls(), ElementsAre("a pause", "a resume", "a quit", "threads joined", "a disable", "a destroy"));
}

TEST(Lifetime, DestructionWaitsForTheEndOfTheFrameAndEmptiesEveryRef) {
    Driver game;
    auto& killer = SceneObject::Create("killer").Add<Witness>();
    const Ref<SceneObject> victim = SceneObject::Create("victim");
    const Ref<Witness> child = SceneObject::Create("child", victim.Get()).Add<Witness>();
    int lateCalls = 0;
    // Counts the call made inside the frame, when the child is due to go but still alive, and
    // ignores the one after its destruction: hence the total of 1.
    const Callback late = WhileAlive(*child, [&] { ++lateCalls; });
    game.Step();
    TakeCalls();

    killer.eachFrame = [&] {
        victim->Destroy();
        // The child already goes with its parent; asking for it twice must still give one disable
        // and one destroy.
        child->Owner().Destroy();
        late();
    };
    game.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("killer frame", "child frame", "child disable", "child destroy"));
    EXPECT_FALSE(victim);
    EXPECT_THROW(child->SetEnabled(false), EmptyRefError);
    late();
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(Scene::ObjectCount(), 1);
}

TEST(Lifetime, AnExceptionInACallbackReachesTheLogHookAndTheFrameGoesOn) {
    Driver game;
    std::vector<std::string> hooked;
    Log::SetHook([&](std::string_view text, std::string_view, LogLevel level) {
        if (level == LogLevel::exception) hooked.emplace_back(text);
        // If this line were passed back to the hook, the hook would call itself without end.
        Log::Error("the hook's own line must not come back to it");
    });
    SceneObject::Create("faulty").Add<Witness>().eachFrame = [] { Ref<Witness>()->Destroy(); };
    SceneObject::Create("next").Add<Witness>();
    game.Step();
    // A line from another thread must not reach the hook, which appends to `hooked` without a
    // lock; the one-element check below would show it.
    std::thread([] { Log::Write(LogLevel::exception, "from a worker"); }).join();
    // The hook refers to the local `hooked`, so it is taken off before the test returns.
    Log::SetHook(nullptr);

    EXPECT_THAT(hooked, ElementsAre(HasSubstr("EmptyRefError")));
    EXPECT_EQ(calls.back(), "next frame");
}

/// Counts its frames in a callback of its own that is private.
class Counter : public Component {
public:
    int frames = 0;

private:
    void OnLateFrame() override { ++frames; }
};
/// Has its callback from the class above.
class Inheritor : public Counter {};
/// Hears the end of a contact, in a callback of its own that is private.
class Toucher : public Component {
    void OnContactEnd(const Contact&) override {}
};

TEST(Lifetime, EachFrameCallbackReachesTheComponentsThatHaveOneWhereverItIsDeclared) {
    // The masks are constants, so a wrong one stops the build. Even the bare Component has
    // `anyOther`; the second bit comes from an override, be it in the class itself or in its base.
    static_assert(Component::OwnCallbacksOf<Counter>() == (Component::lateFrame | Component::anyOther));
    static_assert(Component::OwnCallbacksOf<Inheritor>() == (Component::lateFrame | Component::anyOther));
    static_assert(Component::OwnCallbacksOf<Component>() == Component::anyOther);
    static_assert(Component::OwnCallbacksOf<Toucher>() == (Component::touches | Component::anyOther));
    Driver game;
    SceneObject& object = SceneObject::Create("counted");
    const Counter& counter = object.Add<Counter>();
    const Inheritor& inheritor = object.Add<Inheritor>();
    game.Step(3);
    EXPECT_EQ(counter.frames, 3);
    EXPECT_EQ(inheritor.frames, 3);
}

TEST(Objects, ACopyIsNamedAfterItsSourceAndItsInnerLinksPointIntoItself) {
    Driver game;
    // Links are paths from the object that holds the component: `face` is the card's child, and
    // `../../outside` climbs from the face past the card to the root.
    SceneObject& root = game.Build(R"({"children": [
        {"name": "outside", "components": {"Witness": {}}},
        {"name": "card", "position": [3, 4], "components": {"Witness": {"other": "face"}}, "children": [
            {"name": "face", "active": false, "components": {"Witness": {"other": "../../outside"}}}]}]})");
    SceneObject& card = *root.FindPath("card");
    card.Require<Witness>().number = 7;
    TakeCalls();

    SceneObject& copy = card.Clone();
    // The copied face is inactive like its source, so only the card's copy wakes.
    EXPECT_THAT(TakeCalls(), ElementsAre("card(Clone) wake, linked"));
    EXPECT_THAT(copy.LocalPosition(), IsNear(Vec3(3, 4, 0)));
    EXPECT_EQ(copy.Require<Witness>().number, 7);
    EXPECT_EQ(&copy.Require<Witness>().other->Owner(), &copy.Child(0));
    EXPECT_EQ(&copy.Child(0).Require<Witness>().other->Owner(), root.FindPath("outside"));
    EXPECT_EQ(SceneObject::Find("face"), nullptr) << "inactive objects are not found by name";
    EXPECT_THROW(copy.SetParent(&copy.Child(0)), std::invalid_argument);
}

TEST(Objects, AFlatStretchedParentStillMapsWorldToLocal) {
    Driver game;
    SceneObject& level = game.Build(R"({"position": [1, 0], "scale": [2, 1, 0], "children": [
        {"name": "cannon", "rotation": 90, "children": [{"name": "bullet"}]}]})");
    SceneObject& bullet = *level.FindPath("cannon/bullet");

    // Cannon and level together map a local (x, y) to (1 - 2y, x): the quarter turn gives (-y, x),
    // the scale doubles the first number and the position adds 1. So (5, 3) comes from (3, -2). A
    // z scale of 0 cannot be divided out, yet z must read 0.
    bullet.SetPosition({5, 3, 0});
    EXPECT_THAT(bullet.LocalPosition(), IsNear(Vec3(3, -2, 0)));
    EXPECT_THAT(bullet.WorldScale(), IsNear(Vec3(1, 2, 0)));
    level.SetPosition({11, 0, 0});
    EXPECT_THAT(bullet.Position(), IsNear(Vec3(15, 3, 0)));

    bullet.SetParentKeepingWorld(nullptr);
    EXPECT_THAT(bullet.LocalPosition(), IsNear(Vec3(15, 3, 0)));
    EXPECT_THAT(bullet.LocalScale(), IsNear(Vec3(1, 2, 0)));
}

TEST(Objects, WholeAnglesReadBackExactly) {
    Driver game;
    // The parent is itself turned by 90 degrees, and the angles read back below must show nothing
    // of it.
    SceneObject& object = SceneObject::Create("door", &game.Build(R"({"rotation": 90})"));
    // Angles read back from 0 up to, but not including, 360, so -90 becomes 270 and 405 becomes
    // 45.
    for (const auto& [set, read] : {std::pair{0, 0}, {90, 90}, {180, 180}, {-90, 270}, {360, 0}, {405, 45}}) {
        object.SetEulerAngles({0, 0, set});
        EXPECT_EQ(object.EulerAngles(), Vec3(0, 0, read)) << set;
    }
    object.SetEulerAngles({20, -30, 40});
    EXPECT_EQ(object.EulerAngles(), Vec3(20, 330, 40));
}

TEST(Scenes, AHeldLoadKeepsTheOldSceneAndThenReplacesAllButWhatIsKept) {
    Driver game;
    game.AddAsset("Scenes/Next.json", R"({"children": [
        {"name": "a", "components": {"Witness": {"other": "../b"}}}, {"name": "b", "components": {"Witness": {}}}]})");
    const Ref<SceneObject> old = SceneObject::Create("old");
    const Ref<SceneObject> kept = SceneObject::Create("kept");
    kept->KeepAcrossScenes();

    const auto load = SceneLoader::Load("Next");
    // Set before the first step, so that the load cannot finish in it.
    load->allowActivation = false;
    game.Step(5);
    EXPECT_TRUE(old);
    EXPECT_FALSE(load->Done());

    load->allowActivation = true;
    game.Step();
    EXPECT_TRUE(load->Done());
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_THAT(TakeCalls(), ElementsAre("a wake, linked", "b wake"));

    // A load that fails leaves the present scene in place and writes a line to the log.
    SceneLoader::Load("Nowhere");
    game.Step();
    EXPECT_NE(SceneObject::Find("b"), nullptr);
    EXPECT_TRUE(game.Logged("cannot load the scene Nowhere"));
}

TEST(Time, CountsFramesAndTheScaleHoldsOnlyGameTime) {
    Driver game;
    game.Step(60);
    Time::SetScale(0);
    game.Step(60);
    EXPECT_EQ(Time::Delta(), 0);
    Time::SetScale(2);
    game.Step(30);
    // A step is a sixtieth of a second. Game time is 60 + 0 + 30 * 2 = 120 steps, or 2 s; real
    // time is 150 steps, or 2.5 s. The comparison is exact, which a growing sum of rounded
    // sixtieths could miss.
    EXPECT_EQ(Time::Now(), 2.0);
    EXPECT_EQ(Time::SinceStart(), 2.5);
}

TEST(Random, ASeedRepeatsAndWholeRangesLeaveOutTheirEnd) {
    const auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        // Only four values are possible, -1 to 2, so 200 draws are plenty for both ends to turn
        // up.
        std::vector<int> drawn(200);
        for (int& value : drawn) value = Random::Range(-1, 3);
        return drawn;
    };
    const std::vector<int> drawn = draw(5);
    EXPECT_EQ(draw(5), drawn);
    EXPECT_NE(draw(6), drawn);
    EXPECT_EQ(std::ranges::min(drawn), -1);
    EXPECT_EQ(std::ranges::max(drawn), 2);
}

TEST(Utf8, RoundTripsAndReplacesWhatIsMalformed) {
    EXPECT_EQ(DecodeUtf8("aß中😀"), U"aß中😀");
    EXPECT_EQ(EncodeUtf8(U"aß中😀"), "aß中😀");
    for (const char* bad : {"\x80", "\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        // Each malformed sequence, whether of one byte or four, becomes a single replacement
        // character, and the `x` after it must not be swallowed.
        EXPECT_EQ(DecodeUtf8(std::string(bad) + "x"), U"\ufffdx");
        EXPECT_FALSE(IsValidUtf8(bad));
    }
}
