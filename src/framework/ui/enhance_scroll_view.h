#pragma once

#include <vector>

#include "engine/anim/track.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class EnhanceScrollView;

/// Base of a carousel's cards.
class EnhanceItem : public Component {
public:
    /// Brings this card to the centre.
    virtual void OnClickEnhanceItem();
    virtual void SetItemDepth(float /*depthCurveValue*/, int /*itemCount*/) {}
    virtual void SetSelectState(bool /*isCenter*/) {}

    void SetScrollView(EnhanceScrollView& view);
    void UpdateScrollViewItems(float x, float depthCurveValue, int itemCount, float y, float scale);

    /// What the owning screen knows the card by.
    int index = 0;
    /// Its place in the order added, and from the left on the screen.
    int CurveOffSetIndex = 0;
    int RealIndex = 0;
    /// Its fixed offset on the curves.
    float CenterOffSet = 0;

private:
    Ref<EnhanceScrollView> enhanceScrollView;
};

/// On a card: passes its drags on to the carousel.
class UDragEnhanceView : public Component, public DragHandler {
public:
    void SetScrollView(EnhanceScrollView& view);
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Ref<EnhanceScrollView> enhanceScrollView;
};

/// A ring of cards seen from the front. One value turns the ring; each card adds its own offset and reads its
/// position, scale and depth from three looping curves, on which 0.5 is the centre.
class EnhanceScrollView : public Component {
public:
    void Describe(Fields& fields) override;

    void AddItem(EnhanceItem& item) { listEnhanceItems.emplace_back(item); }
    /// Lays the cards out around `startCenterIndex`, without animation.
    void InitScroll();
    /// The owning screen calls it every frame.
    void UpdateUI();

    void OnBtnLeftClick() { Step(false); }
    void OnBtnRightClick() { Step(true); }
    void OnItemClick(EnhanceItem& item);
    /// `delta` is in canvas units.
    void OnDragEnhanceViewMove(Vec2 delta);
    void OnDragEnhanceViewEnd();

    /// The `index` of the card at `curindex`; 0 without cards.
    int GetCurindex() const;

    int startCenterIndex = 0;
    /// The list position of the card that is centred or on its way there.
    int curindex = 0;

private:
    int Count() const { return int(listEnhanceItems.size()); }
    void Step(bool isRight);
    void Choose(EnhanceItem& item, bool isRight);
    void SetHorizontalTargetItemIndex(EnhanceItem& item, bool isRight);
    void BeginMove(EnhanceItem& item, float target);
    void LerpTweenToTarget(float origin, float target, bool needTween);
    void TweenViewToTarget();
    void OnTweenOver();
    void UpdateEnhanceScrollView(float value);
    float GetXPosValue(float value, float offset) const;
    float GetScaleValue(float value, float offset) const { return scaleCurve.Looped(value + offset); }
    int GetMoveCurveFactorCount(const EnhanceItem& from, const EnhanceItem& to);
    void SortEnhanceItem();
    static bool SortPosition(const Ref<EnhanceItem>& a, const Ref<EnhanceItem>& b);

    Curve scaleCurve{{{0, 1}}};
    Curve positionCurve{{{0, 0}, {1, 1}}};
    Curve depthCurve{{{0, 0}, {0.5f, 1}, {1, 0}}};
    float cellWidth = 10;
    float yFixedPositionValue = 46;
    float lerpDuration = 0.2f;
    float factor = 1;  // Of a drag.

    std::vector<Ref<EnhanceItem>> listEnhanceItems;
    std::vector<Ref<EnhanceItem>> listSortedItems;
    Ref<EnhanceItem> curCenterItem;
    Ref<EnhanceItem> preCenterItem;
    float totalHorizontalWidth = 1070;
    float dFactor = 0.1f;  // Between neighbours, on the curves.
    int mCenterIndex = 0;
    float originHorizontalValue = 0.1f;
    float curHorizontalValue = 0.5f;
    float mCurrentDuration = 0;
    bool enableLerpTween = true;
    bool canChangeItem = true;
};
