/*
 * Turns a cloned layout element into a shop card with a live model. The constructor moves the card
 * into the carousel and ties its raw image to the studio's texture; `UpdateUI` then loads the
 * ware's model and moves the studio clear of the other cards. `ShopEnhanceView` handles the card's
 * taps, depth and glow, while the subclasses differ in how they load a model.
 */
#include "screens/shop/shop_card.h"

#include "engine/anim/armature.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/path_utils.h"
#include "framework/utils/str_utils.h"

namespace {

const ComponentType<ShopEnhanceView> kType{"ShopEnhanceView"};

constexpr std::string_view kGlowAnimation = "operation";
/// Models stand this far apart for each id, so that no camera films another card's.
constexpr float kModelSpacing = 5;
constexpr float kTrailSpeed = 0.7f;
constexpr float kFollowerLagSeconds = 0.25f;

}  // namespace

// Adds a click handler on each run, so a second run on the same card would make one tap count
// twice.
void ShopEnhanceView::OnStart() {
    m_Button = Owner().Require<Button>();
    m_Button->onClick.Add(WhileAlive(*this, [this] { OnClickUIButton(); }));
    anim = Owner().Child(0).Get<Armature>();
}

void ShopEnhanceView::SetItemDepth(float depthCurveValue, int itemCount) {
    // The fraction is dropped: 0.5 among 7 items gives sibling index 3.
    Owner().SetSiblingIndex(int(depthCurveValue * float(itemCount)));
}

void ShopEnhanceView::SetSelectState(bool isCenter) {
    if (!Owner().Get<Image>() || !anim) return;
    isCenter ? anim->Play(kGlowAnimation) : anim->Stop(kGlowAnimation);
}

ShopCard::ShopCard(SceneObject& card, SceneObject& parent, std::string_view picture, std::string_view name)
    : shopenhanceView(card.Require<ShopEnhanceView>()),
      studio(card),
      entity(card),
      parent(parent),
      txt_name(ObjUtils::RequireChild(card, name)) {
    card.SetParent(&parent);
    card.SetLocalPosition({});
    ObjUtils::RequireChild(card, picture).As<RawImage>().texture = studio.Picture();
}

// Meant for one call per card, as in `ShopShelf::Add`: a repeat would add another click handler
// and shift the studio again.
void ShopCard::UpdateUI(const Ware& ware) {
    config = ware;
    shopenhanceView->OnStart();
    LoadModel(config.res);
    entity->SetActive(true);
    // Id 3 moves holder and camera by 15 along every axis.
    studio.MoveOut(*parent, kModelSpacing * float(config.id));
    txt_name->text = StrUtils::GetStr(config.name);
}

void RoleItem::LoadModel(const std::string& res) {
    studio.Show(PathUtils::modelPre + res);
}

// Both trail pieces stand below the studio's holder, so one camera films them and the next `Clear`
// destroys both.
void SmearItem::LoadModel(const std::string& res) {
    SceneObject* model = studio.Show(PathUtils::SmearPre + res);
    auto* armature = model ? model->Get<Armature>() : nullptr;
    if (!armature) return;
    armature->speed = kTrailSpeed;

    // A piece of trail fades out in each loop, so a second one follows it to keep the card from blinking.
    auto& follower = model->Clone(model->Parent()).Require<Armature>();
    follower.Play(follower.play, Armature::kForever, kFollowerLagSeconds);
}
