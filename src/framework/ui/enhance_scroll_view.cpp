/*
 * Lays cards out on a ring and turns it by clicks, steps and drags. One number,
 * `curHorizontalValue`, is the ring's position; with a card's fixed offset added, it is the place
 * where the curves are read, and 0.5 is the middle. `InitScroll` must run once the list is filled,
 * and `UpdateUI` has to be called repeatedly to advance a tween. While a tween runs,
 * `canChangeItem` blocks clicks and steps.
 */
#include "framework/ui/enhance_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "framework/events/event_mgr_helper.h"

namespace {

const ComponentType<EnhanceItem> kItemType{"EnhanceItem"};
const ComponentType<UDragEnhanceView> kDragType{"UDragEnhanceView"};
const ComponentType<EnhanceScrollView> kViewType{"EnhanceScrollView"};

constexpr float kCenter = 0.5f;
/// The drag that turns the ring once round, at a factor of 1.
constexpr float kDragPerTurn = 1000;

}  // namespace

void EnhanceItem::OnClickEnhanceItem() {
    // Needs the view that `InitScroll` hands to each card.
    enhanceScrollView->OnItemClick(*this);
}

void EnhanceItem::SetScrollView(EnhanceScrollView& view) {
    enhanceScrollView = view;
}

void EnhanceItem::UpdateScrollViewItems(float x, float depthCurveValue, int itemCount, float y, float scale) {
    Owner().SetLocalPosition({x, y, 1});
    SetItemDepth(depthCurveValue, itemCount);
    Owner().SetLocalScale({scale, scale, 1});
}

void UDragEnhanceView::SetScrollView(EnhanceScrollView& view) {
    enhanceScrollView = view;
}

void UDragEnhanceView::OnDrag(const PointerEvent& event) {
    // Pixels are turned into canvas units, so a drag doesn't depend on the canvas scale.
    if (enhanceScrollView) enhanceScrollView->OnDragEnhanceViewMove(event.delta / Canvas::PixelsPerUnit());
}

void UDragEnhanceView::OnEndDrag(const PointerEvent&) {
    if (enhanceScrollView) enhanceScrollView->OnDragEnhanceViewEnd();
}

void EnhanceScrollView::Describe(Fields& fields) {
    fields("scaleCurve", scaleCurve)("positionCurve", positionCurve)("depthCurve", depthCurve);
    fields("startCenterIndex", startCenterIndex)("cellWidth", cellWidth)("yFixedPositionValue", yFixedPositionValue);
    fields("lerpDuration", lerpDuration)("factor", factor);
}

void EnhanceScrollView::InitScroll() {
    const int count = Count();
    if (count == 0) return;
    canChangeItem = true;
    // The share of the ring that one card takes, rounded to four decimals: 0.2 for 5 cards, 0.3333
    // for 3.
    dFactor = std::nearbyint(10000.0f / float(count)) * 0.0001f;
    mCenterIndex = (count + 1) / 2 - 1;
    for (int i = count - 1; i >= 0; --i) {
        EnhanceItem& item = *listEnhanceItems[i];
        item.CurveOffSetIndex = i;
        // Offsets rise with the index, one `dFactor` apart. Five cards get -0.4, -0.2, 0, 0.2 and
        // 0.4.
        item.CenterOffSet = dFactor * float(mCenterIndex - (count - 1 - i));
        item.SetSelectState(false);
        item.SetScrollView(*this);
        if (auto* drag = item.Owner().Get<UDragEnhanceView>()) drag->SetScrollView(*this);
    }
    if (startCenterIndex < 0 || startCenterIndex >= count) {
        Log::Error("## startCenterIndex < 0 || startCenterIndex >= listEnhanceItems.Count  out of index ##");
        startCenterIndex = mCenterIndex;
    }
    // A second list for sorting by position, because `listEnhanceItems` must keep the order that
    // `CurveOffSetIndex` refers to.
    listSortedItems = listEnhanceItems;
    totalHorizontalWidth = cellWidth * float(count);
    curCenterItem = listEnhanceItems[startCenterIndex];
    // Makes the start card's sum exactly 0.5. With card 0 of 5 the value is 0.9, so card 1 stands
    // at 0.7, one place further along.
    curHorizontalValue = kCenter - curCenterItem->CenterOffSet;
    LerpTweenToTarget(0, curHorizontalValue, false);
}

void EnhanceScrollView::UpdateUI() {
    if (enableLerpTween) TweenViewToTarget();
}

void EnhanceScrollView::OnItemClick(EnhanceItem& item) {
    if (!canChangeItem || curCenterItem == &item) return;
    Choose(item, item.Owner().LocalPosition().x > curCenterItem->Owner().LocalPosition().x);
}

void EnhanceScrollView::OnDragEnhanceViewMove(Vec2 delta) {
    if (delta.x == 0) return;
    curHorizontalValue += factor * delta.x / kDragPerTurn;
    // Shown at once, which also switches off a running tween. Clicks then stay blocked until the
    // move begun at the end of the drag arrives.
    LerpTweenToTarget(0, curHorizontalValue, false);
}

void EnhanceScrollView::OnDragEnhanceViewEnd() {
    if (listEnhanceItems.empty()) return;
    // Measured round the ring, so that the card at the curves' seam is found from both sides.
    const auto pastCenter = [this](const Ref<EnhanceItem>& item) {
        // The signed distance from the middle, between -0.5 and 0.5: a sum of 1.48 is 0.98 past
        // it, which counts as -0.02.
        return std::remainder(curHorizontalValue + item->CenterOffSet - kCenter, 1.0f);
    };
    EnhanceItem& nearest = **std::ranges::min_element(
        listEnhanceItems, {}, [&](const Ref<EnhanceItem>& item) { return std::abs(pastCenter(item)); });
    // Taking the distance off centers the card by the shortest way. At 0.93 with five cards, card
    // 0 is 0.03 past the middle, so the target is 0.9.
    BeginMove(nearest, curHorizontalValue - pastCenter(nearest));
    curindex = nearest.CurveOffSetIndex;
    EventMgrHelper::Ins().PushEvent(EventDef::UpdateMianBg);
    EventMgrHelper::Ins().PushEvent(EventDef::UpdateManue);
}

int EnhanceScrollView::GetCurindex() const {
    // `curindex` is a place in the list, while the result is the `index` that the card there
    // carries.
    return listEnhanceItems.empty() ? 0 : listEnhanceItems.at(curindex)->index;
}

void EnhanceScrollView::Step(bool isRight) {
    if (!canChangeItem || !curCenterItem) return;
    // Adding the count keeps the left step from going negative: from 0 of 5, (0 + 5 - 1) % 5 is 4.
    Choose(*listEnhanceItems[(curCenterItem->CurveOffSetIndex + Count() + (isRight ? 1 : -1)) % Count()], isRight);
}

void EnhanceScrollView::Choose(EnhanceItem& item, bool isRight) {
    SetHorizontalTargetItemIndex(item, isRight);
    curindex = item.CurveOffSetIndex;
    EventMgrHelper::Ins().PushEvent(EventDef::UpdateManue);
}

void EnhanceScrollView::SetHorizontalTargetItemIndex(EnhanceItem& item, bool isRight) {
    if (!canChangeItem || curCenterItem == &item) return;
    const float distance = float(GetMoveCurveFactorCount(*curCenterItem, item)) * dFactor;
    // A card on the right has to come left, so the value falls: from 0.9, one place of 0.2 leads
    // to 0.7, and card 1 reaches 0.5.
    BeginMove(item, curHorizontalValue + (isRight ? -distance : distance));
}

void EnhanceScrollView::BeginMove(EnhanceItem& item, float target) {
    canChangeItem = false;
    preCenterItem = std::exchange(curCenterItem, item);
    LerpTweenToTarget(curHorizontalValue, target, true);
}

void EnhanceScrollView::LerpTweenToTarget(float origin, float target, bool needTween) {
    if (needTween) {
        originHorizontalValue = origin;
        // Holds the target from the start of the tween; the position on screen lags behind until
        // `TweenViewToTarget` arrives.
        curHorizontalValue = target;
        mCurrentDuration = 0;
    } else {
        SortEnhanceItem();
        originHorizontalValue = target;
        UpdateEnhanceScrollView(target);
        OnTweenOver();
    }
    enableLerpTween = needTween;
}

void EnhanceScrollView::TweenViewToTarget() {
    mCurrentDuration = std::min(mCurrentDuration + Time::Delta(), lerpDuration);
    // A duration of 0 counts as arrived at once, so the division below never sees it.
    const bool arrived = mCurrentDuration >= lerpDuration;
    const float progress = arrived ? 1 : mCurrentDuration / lerpDuration;
    UpdateEnhanceScrollView(std::lerp(originHorizontalValue, curHorizontalValue, progress));
    if (!arrived) return;
    enableLerpTween = false;
    canChangeItem = true;
    OnTweenOver();
}

void EnhanceScrollView::OnTweenOver() {
    // Deselecting comes first, because after a short drag both may be the same card, which must
    // end up selected.
    if (preCenterItem) preCenterItem->SetSelectState(false);
    if (curCenterItem) curCenterItem->SetSelectState(true);
}

void EnhanceScrollView::UpdateEnhanceScrollView(float value) {
    for (const Ref<EnhanceItem>& item : listEnhanceItems) {
        const float offset = item->CenterOffSet;
        // Moves the origin to the middle. With five cells of 100, a curve value of 0.7 gives 350 -
        // 250 = 100.
        item->UpdateScrollViewItems(GetXPosValue(value, offset) - cellWidth * float(Count()) * kCenter,
                                    depthCurve.Looped(value + offset), Count(), yFixedPositionValue,
                                    GetScaleValue(value, offset));
    }
}

float EnhanceScrollView::GetXPosValue(float value, float offset) const {
    return positionCurve.Looped(value + offset) * totalHorizontalWidth;
}

int EnhanceScrollView::GetMoveCurveFactorCount(const EnhanceItem& from, const EnhanceItem& to) {
    // The ranks must match the present positions, so they are renewed before the places between
    // the cards are counted.
    SortEnhanceItem();
    return std::abs(to.RealIndex - from.RealIndex);
}

void EnhanceScrollView::SortEnhanceItem() {
    std::ranges::sort(listSortedItems, SortPosition);
    for (int place = 0; const Ref<EnhanceItem>& item : listSortedItems) item->RealIndex = place++;
}

bool EnhanceScrollView::SortPosition(const Ref<EnhanceItem>& a, const Ref<EnhanceItem>& b) {
    return a->Owner().LocalPosition().x < b->Owner().LocalPosition().x;
}
