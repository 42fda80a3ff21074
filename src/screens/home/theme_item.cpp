/*
 * Keeps a card's title, lock and highlight in step with its theme and its place in the carousel.
 * ThemeItem::UpdateUI must run before the lock is read or set, because it calls OnStart, which
 * finds obj_lock. The active flag of that object is the lock state itself; no separate field holds
 * it.
 */
#include "screens/home/theme_item.h"

#include "engine/anim/armature.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/utils/color_tool.h"
#include "framework/utils/obj_utils.h"
#include "screens/shared/wording.h"

namespace {

const ComponentType<MainEnhanceItem> kType{"MainEnhanceItem"};

constexpr std::string_view kShine = "operation";

}  // namespace

void MainEnhanceItem::Describe(Fields& fields) {
    fields("anim", anim)("material", material);
}

void MainEnhanceItem::OnStart() {
    m_Button = Owner().Require<Button>();
    m_Button->onClick.Add([this] { OnClickUIButton(); });
    obj_lock = Owner().FindPath("obj_lock");
    obj_lock->SetLocalScale(Vec3{1});
}

void MainEnhanceItem::SetItemDepth(float depthCurveValue, int itemCount) {
    // 0.5 with 7 cards gives 3, as the fraction is cut off.
    Owner().SetSiblingIndex(int(depthCurveValue * float(itemCount)));
}

void MainEnhanceItem::SetSelectState(bool isCenter) {
    // Without an animation the tint is left alone too.
    if (!anim) return;
    const bool shines = isCenter && !isLock();
    if (shines) {
        anim->Play(kShine);
    } else {
        anim->Stop(kShine);
    }
    if (material) material->color = ColorTool::GetColor(shines ? ColorTool::white : ColorTool::gray1);
}

bool MainEnhanceItem::isLock() const {
    return obj_lock->ActiveSelf();
}

void MainEnhanceItem::SetLock(bool active) {
    obj_lock->SetActive(active);
}

ThemeItem::ThemeItem(SceneObject& obj, SceneObject& parent)
    : entity(obj), parent(parent), enhanceItem(obj.Require<MainEnhanceItem>()) {
    obj.SetParent(&parent);
    obj.SetLocalPosition({});
    txt_themename = ObjUtils::RequireChild(obj, "txt_themename");
}

void ThemeItem::UpdateUI(const SceneConfig& row) {
    // The row is copied, so the card can be asked for its id later.
    config = row;
    enhanceItem->OnStart();
    entity->SetActive(true);
    txt_themename->text = Wording::ThemeTitle(config);
    // The first theme is opened here; the others wait for SetLock from outside.
    if (config.id == kFirstTheme) enhanceItem->SetLock(false);
}
