/*
 * Builds small canvases from text, works them with fingers and keys through the driver, and checks
 * places, values and clicks. Show has to come first in a test that uses the canvas: it fills
 * `canvas`, which the path helpers search, and connects the buttons to `clicks`. Fingers move in
 * screen pixels, while areas are read in canvas units counted from the middle, so distances double
 * on the way from one to the other at the fixture's window size.
 */
#include <gmock/gmock.h>

#include "engine/device/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// At this size one canvas unit is half a pixel.
class Ui : public testing::Test {
protected:
    /// Every button reports its name when it is clicked.
    void Show(std::string_view children) {
        canvas = game.Build(fmt::format(
            R"({{"layer": "UI", "components": {{"Canvas": {{}}, "EventSystem": {{}}}}, "children": {}}})", children));
        for (Button* button : canvas->GetAllInChildren<Button>(true)) {
            button->onClick.Add([this, name = button->Owner().name] { clicks.push_back(name); });
        }
        game.Step();
    }
    SceneObject& Element(std::string_view path) { return *canvas->FindPath(path); }
    Vec2 Point(std::string_view path) { return Driver::ScreenPoint(Element(path)); }
    Rect Area(std::string_view path) { return Element(path).Require<UiRect>().WorldArea(); }

    Driver game{{.windowSize = {667, 375}}};
    Ref<SceneObject> canvas;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(Ui, ElementsKeepToTheirAnchorsAtEveryAspectAndInCopies) {
    Show(R"([{"name": "panel", "rect": {"anchor": "fill", "inset": [10, 20, 30, 40]}, "children": [
        {"name": "corner", "rect": {"anchor": "top-right", "pivot": [1, 1], "at": [-5, -5], "size": [50, 50]}}]}])");
    Element("panel").Clone().SetParent(canvas.Get());
    // The canvas is at least 1334 by 750 units in these windows and grows along the side with room
    // to spare: if 800 pixels make 1334 units, 600 make 1000.5, half of which is 500.25.
    for (const auto& [window, half] : {std::pair{Size{1334, 750}, Vec2{667, 375}},
                                       {Size{800, 600}, Vec2{667, 500.25f}},
                                       {Size{2100, 900}, Vec2{875, 375}}}) {
        Screen::Resize(window);
        game.Step();
        for (const std::string panel : {"panel", "panel(Clone)"}) {
            // The inset reads left, top, right, bottom. The corner lies 5 further in: 30 + 5 = 35
            // from the right and 20 + 5 = 25 from the top.
            EXPECT_LT(glm::distance(Area(panel).min, Vec2{10, 40} - half), 0.01f);
            EXPECT_LT(glm::distance(Area(panel + "/corner").max, half - Vec2{35, 25}), 0.01f);
        }
    }
}

TEST_F(Ui, AButtonAnswersOnlyATapThatReachesItAndEndsOnIt) {
    // The button has no image of its own; its child `face` takes the touch for it. The cover is
    // wholly transparent but still stops a tap once it is active.
    Show(R"([{"name": "button", "rect": {"size": [200, 100]}, "components": {"Button": {}}, "children": [
                {"name": "face", "rect": {"anchor": "fill"}, "components": {"Image": {}}}]},
             {"name": "caption", "rect": {"anchor": "fill"}, "components": {"Text": {"text": "lets fingers through"}}},
             {"name": "cover", "active": false, "rect": {"anchor": "fill"}, "components": {"Image": {"color": "#00000000"}}}])");
    const Vec2 point = Point("button");
    game.Drag(point, point + Vec2{200, 0});
    game.Drag(point + Vec2{200, 0}, point);
    Element("cover").SetActive(true);
    game.Tap(point);
    Element("cover").SetActive(false);
    Element("button").Require<Button>().interactable = false;
    game.Tap(point);
    Element("button").Require<Button>().interactable = true;
    // The button vanishes under the finger, so the release must not count as a click.
    game.Press(point);
    Element("button").SetActive(false);
    game.Release();
    EXPECT_THAT(clicks, IsEmpty());

    Element("button").SetActive(true);
    // The button is 100 pixels wide here, so 40 from its middle is still on it, while the 200 used
    // above was not.
    game.Drag(point, point + Vec2{40, 0});
    EXPECT_THAT(clicks, ElementsAre("button"));
}

TEST_F(Ui, EachFingerWorksItsOwnControl) {
    Show(R"([{"name": "slider", "rect": {"at": [-300, 0], "size": [400, 60]},
              "components": {"Image": {}, "Slider": {"fill": ".", "handle": "knob"}},
              "children": [{"name": "knob", "rect": {"size": [40, 40]}}]},
             {"name": "fire", "rect": {"at": [300, 0], "size": [100, 100]}, "components": {"Image": {}, "Button": {}}}])");
    std::vector<float> values;
    Element("slider").Require<Slider>().onValueChanged.Add([&](float value) { values.push_back(value); });

    // The slider spans -500 to -100. A press in its middle gives 0.5; 50 pixels, or 100 units of
    // 400, add 0.25, although the finger has left it upwards. Over `fire` the value stops at 1,
    // and lifting this finger there clicks nothing, since it went down on the slider.
    game.Press(Point("slider"), 0);
    game.Press(Point("fire"), 1);
    EXPECT_EQ(Input::Touches().size(), 2u);
    game.MoveTo(Point("slider") + Vec2{50, 120}, 0);
    game.Release(1);
    EXPECT_EQ(Area("slider/knob").Center(), Vec2(-200, 0));
    game.MoveTo(Point("fire"), 0);
    game.Release(0);

    EXPECT_THAT(values, ElementsAre(0.5f, 0.75f, 1));
    EXPECT_THAT(clicks, ElementsAre("fire"));
}

TEST_F(Ui, AListFollowsTheFingerSpringsBackAndHidesWhatItMasks) {
    Show(R"([{"name": "view", "rect": {"size": [200, 200]},
        "components": {"Mask": {}, "ScrollView": {"content": "list", "horizontal": false}}, "children": [
        {"name": "list", "rect": {"anchor": "top", "pivot": [0.5, 1], "size": [200, 0]},
         "components": {"ListLayout": {"vertical": true, "spacing": 10}, "SizeFitter": {"vertical": true}}, "children": [
            {"name": "a", "rect": {"size": [200, 190]}, "components": {"Image": {}, "Button": {}}},
            {"name": "unused", "active": false, "rect": {"size": [200, 500]}},
            {"name": "b", "rect": {"size": [200, 100]}, "components": {"Image": {}, "Button": {}}}]}]}])");
    game.Step();
    // The 190 of `a` and 10 of spacing put `b` just below the view, whose edge is at -100; the
    // inactive element takes no room. Masked there, `b` must not answer the tap.
    EXPECT_EQ(Area("view/list/b"), Rect::At({-100, -200}, {200, 100}));
    game.Tap(Element("view/list/b"));

    game.Press(Point("view"));
    game.MoveTo(Point("view") + Vec2{30, 20});
    // 20 pixels up are 40 units, and the 30 sideways are ignored.
    EXPECT_EQ(Area("view/list").max, Vec2(100, 140));
    game.MoveTo(Point("view") + Vec2{0, 150});
    // The list is now pulled past its end; once released it springs back until its bottom meets
    // the view's at -100.
    EXPECT_GT(Area("view/list").min.y, -100);
    game.Release();
    game.Run(3s);
    EXPECT_NEAR(Area("view/list").min.y, -100, 0.1);
    EXPECT_THAT(clicks, IsEmpty());

    game.Tap(Element("view/list/b"));
    EXPECT_THAT(clicks, ElementsAre("b"));
}

TEST_F(Ui, AGridSizesItsCellsAndFillsRowsFromTheUpperLeft) {
    Show(R"([{"name": "grid", "rect": {"size": [400, 400]},
        "components": {"GridLayout": {"columns": 2, "cellSize": [100, 50], "spacing": [10, 20], "padding": [5, 7, 0, 0]}},
        "children": [{"name": "a", "rect": {}}, {"name": "b", "rect": {"pivot": [0, 0]}}, {"name": "c", "rect": {}}]}])");
    // The grid's upper left is (-200, 200). `b` starts at -200 + 5 + 100 + 10 = -85 with its
    // bottom at 200 - 7 - 50 = 143, whatever its pivot; the next row lies 50 + 20 lower.
    EXPECT_EQ(Area("grid/b"), Rect::At({-85, 143}, {100, 50}));
    EXPECT_EQ(Area("grid/c"), Rect::At({-195, 73}, {100, 50}));
}

TEST_F(Ui, AnInputFieldEditsWholeCharactersAtItsCaretWhileItHasTheFocus) {
    Show(R"([{"name": "field", "rect": {"size": [300, 60]},
        "components": {"Image": {}, "InputField": {"label": "text", "maxLength": 5}},
        "children": [{"name": "text", "rect": {"anchor": "fill"}, "components": {"Text": {"align": "left"}}}]}])");
    const auto& field = Element("field").Require<InputField>();
    game.Type("ignored");
    game.Tap(Element("field"));
    game.Type("aß😀z");
    game.PressKey(Key::left);
    // Takes away the whole emoji before the caret, not one of its bytes.
    game.PressKey(Key::backspace);
    EXPECT_EQ(field.Value(), "aßz");

    Input::ReportComposition("zhong");
    game.PressKey(Key::backspace);  // Belongs to the input method.
    EXPECT_EQ(Element("field/text").Require<Text>().text, "aßzhongz");
    // Takes the place of the composition. Only two of the three characters fit within the limit of
    // 5.
    game.Type("中文字");
    EXPECT_EQ(field.Value(), "aß中文z");

    // 74 pixels are 148 units, and half the field is 150, so the caret goes before the first
    // character.
    game.Tap(Point("field") - Vec2{74, 0});
    game.PressKey(Key::del);
    // A tap elsewhere ends the focus, so the second delete changes nothing.
    game.Tap(Vec2{5, 5});
    game.PressKey(Key::del);
    EXPECT_EQ(field.Value(), "ß中文z");
}

TEST_F(Ui, AnImmediateButtonCountsFromTheUpperLeftAndAnswersOncePerTap) {
    struct Panel : Component {
        void OnGui() override { taps += Gui::Button(Rect::At({10, 20}, {100, 40}), "Go"); }
        int taps = 0;
    };
    const auto& panel = SceneObject::Create("panel").Add<Panel>();
    // The driver counts from below, but the button lies 20 to 60 from above. This tap misses; the
    // next, at 375 - 40 from below, is 40 from above and hits.
    game.Tap(Vec2{50, 40});
    game.Tap(Vec2{50, 375 - 40});
    game.Step(3);
    EXPECT_EQ(panel.taps, 1);
}
