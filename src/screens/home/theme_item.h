#pragma once

#include <memory>

#include "data/config/tables.h"
#include "framework/ui/enhance_scroll_view.h"

class Armature;
class Button;
class Text;
struct Material;

/// A theme card's part in the carousel: it shines while it is centred and unlocked, and is dimmed otherwise.
class MainEnhanceItem : public EnhanceItem {
public:
    void Describe(Fields& fields) override;
    void SetItemDepth(float depthCurveValue, int itemCount) override;
    void SetSelectState(bool isCenter) override;

    void OnStart();
    /// Themes are chosen by dragging; a tap neither selects nor moves a card.
    void OnClickUIButton() {}

    bool isLock() const;
    void SetLock(bool active);

private:
    Ref<Button> m_Button;
    Ref<SceneObject> obj_lock;
    Ref<Armature> anim;
    std::shared_ptr<Material> material;  // Of the card's picture. No two cards may share one.
};

/// One theme's card on the home screen.
class ThemeItem {
public:
    ThemeItem(SceneObject& obj, SceneObject& parent);

    void UpdateUI(const SceneConfig& row);
    bool isLock() const { return enhanceItem->isLock(); }

    static constexpr int kFirstTheme = 1;

    Ref<SceneObject> entity, parent;
    SceneConfig config;
    Ref<MainEnhanceItem> enhanceItem;

private:
    Ref<Text> txt_themename;
};
