/*
 * Words a row that stands for one star condition and shows, bursts or twinkles its star.
 * `Describe` fills three rows from the level's table entry, while the screens pass in which stars
 * were won. The star is optional, so the methods that use it test for it first.
 */
#include "screens/shared/conf_item.h"

#include <fmt/format.h>

#include "data/config/tables.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "framework/utils/obj_utils.h"
#include "framework/utils/str_utils.h"
#include "gameplay/entity_base.h"

namespace {

constexpr int kTextRescue = 2000;

/// `condition` is a `ClearanceConfig` id and its value.
void DescribeCondition(ConfItem& row, const std::vector<int>& condition, bool withValue) {
    // The value goes before the text: a condition of 4 and 60 shows "60" and then the remark of
    // clearance 4.
    const auto clearance = condition.empty() ? nullptr : ClearanceConfig::Get(condition[0]);
    row.SetActive(clearance != nullptr);
    if (clearance)
        row.UpdateText(clearance->remark, withValue && condition.size() > 1 ? std::to_string(condition[1]) : "");
}

void Twinkle(EntityBase& star) {
    star.PlayAni("operation", EntityBase::kOwnCount);
}

}  // namespace

ConfItem::ConfItem(SceneObject& row, SceneObject& parent)
    : entity(row),
      txt_conf(ObjUtils::RequireChild(row, "txt_conf")),
      xingxing(ObjUtils::FindChild(ObjUtils::RequireChild(row, "img_hui").object, "xingxing")) {
    // `RowsOf` walks the children of `list` while it builds the rows, and moving a row then could
    // change the list being walked. Its rows already have the right parent, so they are left
    // alone.
    if (row.Parent() != &parent) row.SetParent(&parent);
    SetXingXing(0);
}

std::vector<ConfItem> ConfItem::RowsOf(SceneObject& list) {
    std::vector<ConfItem> rows;
    for (SceneObject* row : list.Children()) rows.emplace_back(*row, list);
    return rows;
}

void ConfItem::Describe(std::vector<ConfItem>& rows, int level) {
    const auto config = LevelConfig::Get(level);
    rows.at(0).UpdateText(kTextRescue);
    DescribeCondition(rows.at(1), config ? config->twoStar : std::vector<int>{}, true);
    DescribeCondition(rows.at(2), config ? config->threeStar : std::vector<int>{}, false);
}

void ConfItem::SetXingXing(int value) {
    if (xingxing) xingxing->SetActive(value == 1);
}

void ConfItem::UpdateUI(int achieved) {
    EntityBase* star = xingxing ? xingxing->Get<EntityBase>() : nullptr;
    if (!star) return;
    // The callback holds the star and not this row object, which may move when its vector grows.
    star->PlayAni("action", EntityBase::kOnce, WhileAlive(*star, [star] { Twinkle(*star); }));
    SetXingXing(achieved);
}

void ConfItem::StopAnimator(int achieved) {
    if (!xingxing) return;
    Log::Info(fmt::format("星星{}", achieved));
    if (auto* star = xingxing->Get<EntityBase>()) Twinkle(*star);
    SetXingXing(achieved);
}

void ConfItem::UpdateText(int textId, const std::string& before, const std::string& after) {
    txt_conf->text = before + " " + StrUtils::GetStr(textId) + after;
}

void ConfItem::SetActive(bool on) {
    entity->SetActive(on);
}
