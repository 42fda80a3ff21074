/*
 * Presents one level in the selection grid, with its lock, stars, label and selection marker. The
 * constructor finds the parts and fits the marker to the grid; `UpdateUI` can then be called
 * repeatedly to give the cell another level. It stores the number and lock state that
 * `OpenLevelInfo` uses on a click, when it pushes an event instead of opening anything itself.
 */
#include "screens/select_level/level_item.h"

#include <fmt/format.h>

#include "data/records/replies.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/utils/obj_utils.h"
#include "screens/shared/chapters.h"
#include "screens/shared/level_progress.h"

using ObjUtils::RequireChild;

namespace {

/// The cell size for which the layout gives the marker's size.
const Vec2 kMarkerCellSize{172.2f, 109};

}  // namespace

LevelItem::LevelItem(SceneObject& cell, SceneObject& parent)
    : entity(cell),
      img_white(RequireChild(cell, "trs_img img_white")),
      img_gray(RequireChild(cell, "trs_img img_gray")),
      img_lock(RequireChild(cell, "trs_img img_lock")),
      img_selside(RequireChild(cell, "trs_img img_selside")),
      img_selarrow(RequireChild(cell, "trs_img img_selarrow")),
      img_stars{RequireChild(cell, "trs_start img_star1"), RequireChild(cell, "trs_start img_star2"),
                RequireChild(cell, "trs_start img_star3")},
      txt_level(RequireChild(cell, "txt_level")),
      btn_levelitem(RequireChild(cell, "btn_levelitem")) {
    cell.SetParent(&parent);
    cell.SetLocalScale(Vec3{1});
    UpdateSelect(false);
    // The button may outlive this object, so the handler is bound to the item's life.
    btn_levelitem->Require<Button>().onClick.Add(WhileAlive(*this, [this] { OpenLevelInfo(); }));

    const Vec2 cellSize = parent.Require<GridLayout>().cellSize;
    Log::Info(fmt::format("({:.1f}, {:.1f})", cellSize.x, cellSize.y));
    for (const Ref<SceneObject>& marker : {img_selside, img_selarrow}) {
        auto& rect = marker->Require<UiRect>();
        // Scales what the marker already has, so it must happen once per cell; a second pass would
        // multiply again. A cell twice as wide as `kMarkerCellSize` doubles the marker's width.
        rect.SetSizeDelta(rect.SizeDelta() * cellSize / kMarkerCellSize);
    }
}

void LevelItem::UpdateUI(const LevelInfoReceiveData* record, int level) {
    index = level;
    isLock = !LevelProgress::IsOpen(level);
    btn_levelitem->SetActive(!isLock);
    img_white->SetActive(!isLock);
    img_gray->SetActive(isLock);
    img_lock->SetActive(isLock);
    // `needed` rises by one per star: a record with 2 stars lights the first two and fails at 3.
    // Without a record all stay dark.
    for (int needed = 1; const Ref<SceneObject>& star : img_stars) star->SetActive(record && record->stars >= needed++);
    txt_level->Owner().SetActive(!isLock);
    txt_level->text = Chapters::Label(level);
    // Brings back a cell that was hidden through `SetActive(false)`.
    SetActive(true);
    UpdateSelect(level == LevelProgress::Marked());
}

void LevelItem::OpenLevelInfo() const {
    // The button is hidden on a locked level, but this method is public, so the lock is checked
    // here as well.
    if (!isLock) EventMgrHelper::Ins().PushEvent(EventDef::OpenLevelInfo, index);
}

void LevelItem::UpdateSelect(bool on) {
    img_selside->SetActive(on);
    img_selarrow->SetActive(on);
}

void LevelItem::SetActive(bool on) {
    entity->SetActive(on);
}
