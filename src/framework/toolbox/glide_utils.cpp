/*
 * Sets an element's starting place or scale where the effect needs one, then hands the rest to
 * tweens that go on after the call returns. SlideIn and GrowIn hold the steps that several effects
 * share, and Seconds turns the kUsualTime marker into a real duration. Nothing here stops earlier
 * tweens, so overlapping calls on one object compete for its place or scale.
 */
#include "framework/toolbox/glide_utils.h"

#include "engine/anim/tween.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kX = 0, kY = 1;
constexpr float kUsualSeconds = 0.4f;
constexpr float kBeyondSide = 900;
constexpr float kBeyondTop = 1320;
const Vec3 kBeyondUpperLeft{-1000, 1500, 0};
constexpr float kHopHeight = 100;
constexpr int kHops = 4;

float Seconds(float time) {
    // An exact comparison is enough, since the marker -1 is passed through unchanged.
    return time == GlideUtils::kUsualTime ? kUsualSeconds : time;
}

void SlideIn(SceneObject& object, int axis, float from) {
    Vec3 start;
    start[axis] = from;
    object.SetLocalPosition(start);
    Tween::LocalMoveAxis(object, axis, 0, kUsualSeconds);
}

void GrowIn(SceneObject& object, float fromScale, float seconds) {
    // Scaled down before it is activated, so that it does not show at its old size first.
    object.SetLocalScale(Vec3{fromScale});
    object.SetActive(true);
    Tween::Scale(object, Vec3{1}, seconds);
}

}  // namespace

void GlideUtils::DoEnterAnim(SceneObject& obj) {
    obj.SetLocalPosition({kBeyondSide, 0, 0});
    GrowIn(obj, 0.2f, 1);
    // The growth ends after 1 second and the four hops after 1.5, so the object lands at full
    // size.
    Tween::LocalJump(obj, {}, kHopHeight, kHops, 1.5f);
}

void GlideUtils::DoHideAnim(SceneObject& obj, SceneObject* canClickBtn) {
    if (canClickBtn) canClickBtn->SetActive(false);
    Tween::Scale(obj, Vec3{0.4f}, 0.5f);
    // The clean-up hangs on the jump because it is the longer tween: 2 seconds against 0.5 for the
    // scale. On the shorter one, the jump would still be moving the object after its place was
    // reset.
    Tween::LocalJump(obj, {-kBeyondSide, 0, 0}, kHopHeight, kHops, 2)
        .OnComplete([hidden = Ref(obj), button = Ref(canClickBtn)] {
            // Hidden first, so that the return to the centre at full size is not seen.
            hidden->SetActive(false);
            hidden->SetLocalPosition({});
            hidden->SetLocalScale(Vec3{1});
            if (button) button->SetActive(true);
        });
}

void GlideUtils::DoEnterSaleAnim(SceneObject& go, float time) {
    GrowIn(go, 0.1f, Seconds(time));
}

void GlideUtils::DoHideSaleAnim(SceneObject& go, float time) {
    // The object stays active at scale zero; DoEnterSaleAnim sets a scale of its own and can bring
    // it back.
    Tween::Scale(go, {}, Seconds(time));
}

void GlideUtils::DoEnlargeSaleAnim(SceneObject& go, float offset, float) {
    Tween::Scale(go, Vec3{offset}, kUsualSeconds);
}

void GlideUtils::DoDownToUpAnim(SceneObject& go) {
    SlideIn(go, kY, kBeyondTop);
}

void GlideUtils::DoUpToDownAnim(SceneObject& go) {
    SlideIn(go, kY, -kBeyondTop);
}

void GlideUtils::DoDownToUpAnim(SceneObject& go, float endy) {
    // Starts from wherever the object is now, unlike the overload without `endy`, which first
    // moves it above the screen.
    Tween::LocalMoveAxis(go, kY, endy, kUsualSeconds);
}

void GlideUtils::DoToUpAnim(SceneObject& go, float endy, float time, float starty) {
    go.SetActive(true);
    // Only y jumps to the start; x and z keep their values.
    go.SetLocalPosition({go.LocalPosition().x, starty, go.LocalPosition().z});
    Tween::LocalMoveAxis(go, kY, endy, Seconds(time));
}

void GlideUtils::DoDownHideAnim(SceneObject& go) {
    go.SetLocalPosition({0, -kBeyondTop, 0});
}

void GlideUtils::DoLeftToRightAnim(SceneObject& go) {
    SlideIn(go, kX, -kBeyondSide);
}

void GlideUtils::DoRightToLeftAnim(SceneObject& go) {
    SlideIn(go, kX, kBeyondSide);
    // Unlike DoLeftToRightAnim, this also shows an object that was hidden, once it has been put at
    // its start.
    go.SetActive(true);
}

void GlideUtils::DoLeftUPtoPosAnim(SceneObject& go, Vec2 pos, float timer) {
    go.SetLocalPosition(kBeyondUpperLeft);
    // One tween for each axis, both with the same duration, so they arrive together and z is left
    // alone.
    for (const int axis : {kY, kX}) Tween::LocalMoveAxis(go, axis, pos[axis], Seconds(timer));
}

void GlideUtils::DoMovePosAnim(SceneObject& go, float pos) {
    Tween::LocalMoveAxis(go, kX, pos, kUsualSeconds);
}

void GlideUtils::DoRotateAnim(SceneObject& go, float pos) {
    Tween::LocalRotate(go, {0, 0, pos}, kUsualSeconds);
}

void GlideUtils::DoRotateYAnim(SceneObject& go, float angle, float timer) {
    Tween::LocalRotate(go, {0, angle, 0}, Seconds(timer));
}

void GlideUtils::DoFanzhuanAnim(SceneObject& go) {
    Tween::Flip(go);
}
