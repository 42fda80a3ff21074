/*
 * Works the widgets through buttons, taps, drags and frames. The base fixture makes the event
 * system and a canvas; Carousel puts a ring of cards on it and records two kinds of event. A
 * carousel move takes several frames and ignores buttons meanwhile, so the tests call Settle to
 * play it out and learn which card stands in the middle. The sized fixture repeats the button, tap
 * and drag tests for rings of different lengths.
 */
#include <gmock/gmock.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/ui/enhance_scroll_view.h"
#include "framework/ui/pointer_relays.h"
#include "support/driver.h"

using testing::ElementsAre;

namespace {

// Has to equal the cellWidth in the ring's JSON.
constexpr float kCell = 120;

class Widgets : public testing::Test {
protected:
    Widgets() { SceneObject::Create("events").Add<EventSystem>(); }

    // Members are built in order of declaration: canvas needs game, and the ring of the derived
    // fixture needs canvas.
    Driver game;
    SceneObject& canvas = game.Build(R"({"layer": "UI", "rect": {}, "components": {"Canvas": {}}})");
};

class Carousel : public Widgets {
protected:
    /// Card i has the data index 10 + i.
    void Fill(int count, int start = 0) {
        for (int i = 0; i < count; ++i) {
            EnhanceItem& card = *cards.emplace_back(&game.Build(R"({"layer": "UI", "rect": {"size": [100, 100]},
                "components": {"Image": {}, "EnhanceItem": {}, "UDragEnhanceView": {}}})",
                                                                &ring.Owner())
                                                         .Require<EnhanceItem>());
            card.index = 10 + i;
            ring.AddItem(card);
        }
        // InitScroll replaces a start that is out of range, so curindex is copied only afterwards.
        // The listener is registered last and hears nothing of the set-up.
        ring.startCenterIndex = start;
        ring.InitScroll();
        ring.curindex = ring.startCenterIndex;
        listener.Handler = [this](EventDef id, LogicEvent&) { events.push_back(id); };
        listener.RegisterEvent(EventDef::UpdateManue);
        listener.RegisterEvent(EventDef::UpdateMianBg);
    }

    /// Lets a move end, and returns the card that then stands in the middle.
    int Settle() {
        for (int frame = 0; frame < 15; ++frame) {
            ring.UpdateUI();
            game.Step();
        }
        // The middle is x = 0, give or take 12. The result is a place in cards, not a data index;
        // -1 means that no card got there.
        const auto centred =
            std::ranges::find_if(cards, [](EnhanceItem* card) { return std::abs(X(*card)) < kCell / 10; });
        return centred == cards.end() ? -1 : int(centred - cards.begin());
    }
    static float X(const EnhanceItem& card) { return card.Owner().LocalPosition().x; }

    void DragBy(float ringShare) {
        // 1000 units of travel are one full round, so a share of 1 / count moves by one card.
        ring.OnDragEnhanceViewMove({ringShare * 1000, 0});
        ring.OnDragEnhanceViewEnd();
    }

    EnhanceScrollView& ring =
        game.Build(R"({"rect": {}, "components": {"EnhanceScrollView": {"cellWidth": 120}}})", &canvas)
            .Require<EnhanceScrollView>();
    std::vector<EnhanceItem*> cards;
    EventHandler listener;
    std::vector<EventDef> events;
};

class CarouselOfAnySize : public Carousel, public testing::WithParamInterface<int> {};

}  // namespace

TEST_F(Carousel, CentresItsMiddleCardWhenTheStartIsOutOfRange) {
    Fill(3, 5);
    EXPECT_TRUE(game.Logged("out of index"));
    EXPECT_EQ(Settle(), 1);
    EXPECT_NEAR(X(*cards[0]), -kCell, 0.1);
    EXPECT_NEAR(X(*cards[2]), kCell, 0.1);
    EXPECT_EQ(ring.GetCurindex(), 11);
}

TEST_F(Carousel, IgnoresButtonsDuringAMove) {
    Fill(4);
    ring.OnBtnLeftClick();
    // Were this click obeyed too, the ring would go on to card 2 and send a second event.
    ring.OnBtnLeftClick();
    EXPECT_EQ(Settle(), 3);
    EXPECT_THAT(events, ElementsAre(EventDef::UpdateManue));
}

TEST_F(Carousel, FollowsAFingerAndSnapsToTheNearestCard) {
    Fill(5, 2);
    const Vec2 from = Driver::ScreenPoint(cards[2]->Owner());
    // 170 of 1000 units across five cards is 0.85 of a card, which snaps to the next one.
    game.Drag(from, from - Vec2{170, 0});
    EXPECT_EQ(Settle(), 3);
    EXPECT_EQ(ring.GetCurindex(), 13);
    EXPECT_THAT(events, ElementsAre(EventDef::UpdateMianBg, EventDef::UpdateManue));
}

TEST_P(CarouselOfAnySize, ButtonsGoRoundBothWays) {
    const int count = GetParam();
    Fill(count);
    // One step more than a round ends at place 1 (0 for a single card), so the first left click
    // below expects 0. Adding count there keeps the remainder from going negative down to step =
    // -count.
    for (int step = 1; step <= count + 1; ++step) {
        ring.OnBtnRightClick();
        EXPECT_EQ(Settle(), step % count);
    }
    for (int step = count; step >= -count; --step) {
        ring.OnBtnLeftClick();
        EXPECT_EQ(Settle(), (step + count) % count);
        EXPECT_EQ(ring.GetCurindex(), 10 + (step + count) % count);
    }
}

TEST_P(CarouselOfAnySize, ATapCentresAndChoosesThatCard) {
    Fill(GetParam());
    for (int from = 0; from < GetParam(); ++from) {
        for (int to = 0; to < GetParam(); ++to) {
            cards[from]->OnClickEnhanceItem();
            Settle();
            // Only the second tap is counted; a tap on the card already in the middle sends
            // nothing.
            events.clear();
            cards[to]->OnClickEnhanceItem();
            EXPECT_EQ(Settle(), to) << "from " << from;
            EXPECT_EQ(ring.GetCurindex(), 10 + to);
            EXPECT_EQ(events.size(), from == to ? 0u : 1u);
        }
    }
}

TEST_P(CarouselOfAnySize, DragsReachEveryCardBothWaysRound) {
    const int count = GetParam();
    Fill(count);
    int expected = 0;
    // Each entry goes two rounds, so the ring passes its start both ways, reverses twice and ends
    // where it began. A drag to the left, a negative share, brings the next card.
    for (const int direction : {1, -1, -1, 1}) {
        for (int step = 0; step < 2 * count; ++step) {
            // A little too far and a little short of one card, in turn.
            DragBy(float(-direction) * (step % 3 == 0 ? 1.2f : 0.8f) / float(count));
            expected = (expected + direction + count) % count;
            ASSERT_EQ(Settle(), expected);
            ASSERT_EQ(ring.GetCurindex(), 10 + expected);
        }
    }
}

// With two cards, left and right lead to the same neighbour; with one, a move ends on the card it
// began with.
INSTANTIATE_TEST_SUITE_P(, CarouselOfAnySize, testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(Widgets, AListenerRelaysAPressAndAClickGoesThroughToWhatLiesUnder) {
    constexpr auto kPlate = R"({"layer": "UI", "rect": {"size": [200, 200]}, "components": {"Image": {}}})";
    std::string heard;
    // The inner lambda copies what, a parameter that is gone by the time the handler runs, but
    // shares heard.
    const auto note = [&](const char* what) { return [&heard, what](SceneObject&) { heard += what; }; };
    EventTriggerListener::Get(game.Build(kPlate, &canvas)).onClick = note("under ");
    // This plate lies between the other two and must let the click pass as well.
    game.Build(kPlate, &canvas).Add<PushDownEvent>();
    SceneObject& top = game.Build(kPlate, &canvas);
    EventTriggerListener::Get(top).onDown = note("down ");
    EventTriggerListener::Get(top).onUp = note("up ");
    top.Add<PushDownEvent>();

    game.Tap(top);
    EXPECT_EQ(heard, "down up under ");
}

TEST_F(Widgets, AMapScrollsAndPulsesBetweenHalfAndFullOpacity) {
    const auto& image = game.Build(R"({"layer": "UI", "rect": {}, "components": {"RawImage": {},
        "CarouselMap": {"speedX": 2, "frequency": 1, "startValue": 1}}})",
                                   &canvas)
                            .Require<RawImage>();
    float least = 1;
    float most = 0;
    // Two seconds of frames cover the pulse from its lowest to its highest opacity. No speedY is
    // given, and the picture moves only along x.
    for (int frame = 0; frame < 120; ++frame) {
        game.Step();
        least = std::min(least, image.color.a);
        most = std::max(most, image.color.a);
    }
    EXPECT_NEAR(image.uvRect.min.x, 0.4, 0.001);
    EXPECT_EQ(image.uvRect.min.y, 0);
    EXPECT_NEAR(least, 0.5, 0.02);
    EXPECT_NEAR(most, 1, 0.02);
}

TEST_F(Widgets, AGridSizesItsCellsAndARelayHearsDrags) {
    SceneObject& grid = game.Build(R"({"layer": "UI", "rect": {"size": [549, 411]},
        "components": {"Image": {}, "GridLayout": {}, "GroupAuto": {}, "MyScrollview": {}}})",
                                   &canvas);
    std::string heard;
    grid.Require<MyScrollview>().OnDragCall = [&] { heard += '-'; };
    grid.Require<MyScrollview>().OnEndDragCall = [&] { heard += '|'; };
    game.Drag(Driver::ScreenPoint(grid), Driver::ScreenPoint(grid) + Vec2{200, 0});
    // At least one drag report, then exactly one end.
    EXPECT_THAT(heard, testing::MatchesRegex("-+[|]"));
    EXPECT_EQ(grid.Require<GridLayout>().cellSize, Vec2(100, 80));
}
