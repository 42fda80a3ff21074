#pragma once

#include <string_view>

#include "framework/ui/enhance_scroll_view.h"
#include "screens/shared/model_studio.h"
#include "screens/shop/wares.h"

class Armature;
class Button;
class Text;

/// A shop card's behaviour in its carousel: a tap brings it to the centre, where it glows.
class ShopEnhanceView : public EnhanceItem {
public:
    void OnStart();
    void OnClickUIButton() { OnClickEnhanceItem(); }
    void SetItemDepth(float depthCurveValue, int itemCount) override;
    void SetSelectState(bool isCenter) override;

private:
    Ref<Button> m_Button;
    Ref<Armature> anim;
};

/// A card that shows a ware's name and its model, live.
class ShopCard {
public:
    virtual ~ShopCard() = default;

    /// Without the model's prefab the card shows the name alone.
    void UpdateUI(const Ware& ware);

    int Id() const { return config.id; }
    const std::shared_ptr<Texture>& Picture() const { return studio.Picture(); }

    const Ref<ShopEnhanceView> shopenhanceView;

protected:
    /// `picture` and `name` are the paths of the card's raw image and text.
    ShopCard(SceneObject& card, SceneObject& parent, std::string_view picture, std::string_view name);

    virtual void LoadModel(const std::string& res) = 0;

    ModelStudio studio;

private:
    Ref<SceneObject> entity;
    Ref<SceneObject> parent;
    Ref<Text> txt_name;
    Ware config;
};

/// A skin's card.
class RoleItem : public ShopCard {
public:
    RoleItem(SceneObject& card, SceneObject& parent) : ShopCard(card, parent, "raw_role", "img_rolebg txt_rolename") {}

private:
    void LoadModel(const std::string& res) override;
};

/// A trail's card.
class SmearItem : public ShopCard {
public:
    SmearItem(SceneObject& card, SceneObject& parent)
        : ShopCard(card, parent, "raw_smear", "img_smearbg txt_smearname") {}

private:
    void LoadModel(const std::string& res) override;
};
