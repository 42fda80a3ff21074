/*
 * An immediate-mode interface: each call to Button, Label or Picture queues a closure, and Draw
 * runs them in call order. The state is shared by the whole program. Within a frame, BeginFrame
 * must come first, then Deliver, then the widget calls and finally Draw, because BeginFrame drops
 * the clicks that buttons have yet to see.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/render/painter.h"
#include "engine/render/text_layout.h"

namespace {

constexpr float kButtonTextSize = 16;
constexpr float kLabelTextSize = 12;
constexpr float kRim = 2;
constexpr Color kRimColor = Color::FromRgb(0x2b2140);
constexpr Color kFace = Color::FromRgb(0x525a7a);
constexpr Color kHeldFace = Color::FromRgb(0x7c86a6);

struct Click {
    Vec2 from, to;
};

std::vector<std::function<void(Painter&)>> drawings;
// Where each finger that is down first touched. This outlives the frame, unlike the other two
// lists.
std::map<int, Vec2> presses;
std::vector<Click> clicks;

Rect FromLowerLeft(Rect place) {
    // Callers measure y downwards from the top edge. On a screen 750 high, a place from y 10 to 40
    // becomes 710 to 740.
    return Rect::At({place.min.x, float(Screen::Height()) - place.max.y}, place.Size());
}

}  // namespace

bool Gui::Button(Rect place, std::string label) {
    const Rect box = FromLowerLeft(place);
    // Moves are not recorded, so a button stays lit while its finger is down, even if it slides
    // away.
    const bool held = std::ranges::any_of(presses, [&](const auto& press) { return box.Contains(press.second); });
    // Captures by value, as the closure runs in Draw, after this call has returned.
    drawings.emplace_back([box, held, label = std::move(label)](Painter& painter) {
        painter.Picture(nullptr, {}, box, kRimColor);
        painter.Picture(nullptr, {}, {box.min + kRim, box.max - kRim}, held ? kHeldFace : kFace);
        TextLayout(label, Typeface::bold, kButtonTextSize, box.Width()).Draw(painter, {}, box, {0.5f, 0.5f}, {});
    });
    // Takes the clicks it answers out of the list, so an overlapping button called later in the
    // frame does not react too. Both ends must lie in the box, and two clicks at once still count
    // as one true.
    return std::erase_if(clicks,
                         [&](const Click& click) { return box.Contains(click.from) && box.Contains(click.to); });
}

void Gui::Label(Rect place, std::string text, Color color) {
    drawings.emplace_back([box = FromLowerLeft(place), text = std::move(text), color](Painter& painter) {
        TextLayout(text, Typeface::bold, kLabelTextSize, box.Width()).Draw(painter, {}, box, {0, 1}, {color});
    });
}

void Gui::Picture(Rect place, std::shared_ptr<Texture> texture) {
    // The closure shares ownership, which keeps the texture alive until the next BeginFrame.
    drawings.emplace_back([box = FromLowerLeft(place), texture = std::move(texture)](Painter& painter) {
        if (texture) painter.Picture(texture.get(), {}, box, {});
    });
}

void Gui::BeginFrame() {
    drawings.clear();
    clicks.clear();
}

void Gui::Deliver(const TouchEvent& event) {
    using Phase = TouchEvent::Phase;
    const auto [finger, position] = event.touch;
    if (event.phase == Phase::began) presses[finger] = position;
    // Has to run before the erase below, which forgets where the finger went down. A cancelled
    // touch leaves no click.
    if (event.phase == Phase::ended && presses.contains(finger)) clicks.push_back({presses[finger], position});
    if (event.phase == Phase::ended || event.phase == Phase::cancelled) presses.erase(finger);
}

void Gui::Draw(Painter& screen) {
    // Sets the view to whole-screen pixels, the units that FromLowerLeft produces.
    screen.Show({{}, Screen::PixelSize()});
    for (const auto& draw : drawings) draw(screen);
}
