#include "engine/device/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace {

/// A level's backdrop: it keeps its shape while the level is stretched, and grows if the screen is wider than it.
class Backdrop : public Component {
    void OnFirstFrame() override {
        const Vec2 picture = Owner().Require<Renderer>().LocalArea().Size();
        const Vec2 screen = Screen::PixelSize();
        const float cover = std::max(1.0f, (screen.x / screen.y) / (picture.x / picture.y));
        Owner().SetLocalScale(Owner().LocalScale() * Vec3{cover / Owner().Parent()->WorldScale().x, cover, 1});
    }
};

const ComponentType<Backdrop> kType{"Backdrop"};

}  // namespace
