/*
 * Shows the wheel's rewards and turns its pointer, slowing down, to a random angle. `Spin` fixes
 * the target and the whole way, then clears `isPause`; from then on `Update` moves the pointer
 * each frame until `endtime`. `isPause` is thus both the end of one spin and the permission for
 * the next.
 */
#include "screens/popups/turntable_view.h"

#include "data/config/tables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kAngleLimit = 359;  // Not reached.
constexpr float kExtraTurns = 4 * 360;

}  // namespace

TurnTableItem::TurnTableItem(SceneObject& obj) : entity(obj) {
    txt_goldcount = ObjUtils::RequireChild(obj, "txt_goldcount");
}

void TurnTableItem::UpdateUI(std::shared_ptr<const TurnTableConfig> row) {
    config = std::move(row);
    entity->SetActive(config != nullptr);
    if (config) txt_goldcount->text = "X " + std::to_string(config->count);
}

void UITurntableView::initUI() {
    BaseEuiView::initUI();
    img_pointer = Element("img_turntable img_pointer");
    trd_rewardslist = Element("img_turntable trd_rewardslist");

    OnClick("btn_close", [this] {
        ViewManager::Ins().open(ViewDef::UIMainView);
        ViewManager::Ins().open(ViewDef::UITopInfoView);
        onClose();
    });
    OnClick("img_turntable btn_start", [this] { Spin(); });
    UpdateUI();
}

void UITurntableView::UpdateUI() {
    for (int i = 0; i < trd_rewardslist->ChildCount(); ++i) {
        // `i` grows by one, so the list is at most one item short here. A later call finds the
        // items and refreshes them.
        if (i == std::ssize(turnTables)) turnTables.emplace_back(trd_rewardslist->Child(i));
        // Rows are looked up from 1, children from 0.
        turnTables[i].UpdateUI(TurnTableConfig::Get(i + 1));
    }
}

void UITurntableView::Spin() {
    // A click during a spin is ignored, so the target cannot change on the way.
    if (!isPause) return;
    result = float(Random::Range(0, kAngleLimit));
    // The quaternion's z is at most 1, and the end of the spin makes up for it.
    degrees = result - img_pointer->LocalRotation().z + kExtraTurns;
    Log::Info(StrUtils::FloatText(result));
    isPause = false;
}

void UITurntableView::Update() {
    BaseEuiView::Update();
    TurnTableUpdate();
}

void UITurntableView::TurnTableUpdate() {
    if (isPause) return;
    time += Time::Delta();
    isPause = time >= endtime;
    // The last frame sets `result` itself, so a long frame cannot carry the pointer past it.
    img_pointer->SetLocalEulerAngles({0, 0, isPause ? result : GetDegree(time)});
    if (isPause) time = 0;
}

// Slows down evenly: the way still to go shrinks with the square of the time left. Of 1440
// degrees, 0 are done at the start, 1080 after 2.5 seconds and 1440 after 5.
float UITurntableView::GetDegree(float seconds) const {
    const float left = endtime - seconds;
    return degrees - degrees / (endtime * endtime) * left * left;
}
