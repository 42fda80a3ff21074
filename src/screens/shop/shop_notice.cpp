/*
 * Shows one notice at a time as a copy of a hidden model. A text that fits stands still, while a
 * longer one is moved left by a repeating timer until its end is in view. Both ways lead to `End`,
 * which waits, fades the notice out and destroys it. The callbacks are bound to the copy with
 * `WhileAlive`, so those of a replaced notice do nothing.
 */
#include "screens/shop/shop_notice.h"

#include "engine/anim/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/time/timer_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/str_utils.h"

namespace {

// In the units of `StrUtils::GetFontlen`, which `Show` compares with it.
constexpr int kWidth = 400;
constexpr int kScrollMs = 100;
constexpr float kScrollStep = 15;
constexpr int kRestMs = 1000;

struct Ending {
    float fadeSeconds;
    int destroyMs;  ///< From the start of the fade.
};

constexpr Ending kAfterScrolling{1, 1000};
// With the rest before the fade, a standing notice is destroyed 4 seconds after it appears.
constexpr Ending kStanding{2, 3000};

Text& LabelOf(SceneObject& notice) {
    return ObjUtils::RequireChild(notice, "img_tipmask txt_tips").As<Text>();
}

void End(SceneObject& notice, Ending ending) {
    TimerManager::Ins().SetOnceTimer(kRestMs, WhileAlive(notice, [&notice, ending] {
                                         Tween::Fade(notice.Require<Image>(), 0, ending.fadeSeconds);
                                         Tween::Fade(LabelOf(notice), 0, ending.fadeSeconds);
                                         TimerManager::Ins().SetOnceTimer(
                                             ending.destroyMs, WhileAlive(notice, [&notice] { notice.Destroy(); }));
                                     }));
}

// One tick of the scroll. While the shop is hidden it returns early and the timer keeps running,
// so the text goes on from the same place later.
void Scroll(SceneObject& notice, float endX) {
    if (!ViewManager::Ins().isShow(ViewDef::UIShopView)) return;
    SceneObject& label = LabelOf(notice).Owner();
    if (label.LocalPosition().x > endX) return label.SetLocalPosition(label.LocalPosition() - Vec3{kScrollStep, 0, 0});
    // Without this the timer would call `End` again on every tick.
    TimerManager::Ins().KillTimer(TimerID::ShopTip);
    End(notice, kAfterScrolling);
}

}  // namespace

void ShopNotice::Show(SceneObject& model, std::string text) {
    // All notices share this timer id, so the last one's scroll is stopped before its object goes.
    TimerManager::Ins().KillTimer(TimerID::ShopTip);
    ObjUtils::Destory(notice);
    SceneObject& copy = model.Clone(model.Parent());
    notice = copy;
    copy.SetActive(true);

    Text& label = LabelOf(copy);
    label.text = std::move(text);
    const int excess = StrUtils::GetFontlen(label.text) - kWidth;
    if (excess <= 0) return End(copy, kStanding);
    // A text of 460 exceeds the width by 60: four ticks of 15 bring it to the end, and the fifth
    // starts the ending.
    const float endX = label.Owner().LocalPosition().x - float(excess);
    TimerManager::Ins().SetTimer(TimerID::ShopTip, kScrollMs, WhileAlive(copy, [&copy, endX] { Scroll(copy, endX); }));
}
