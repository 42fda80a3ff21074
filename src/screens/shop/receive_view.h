/*
 * Declares the reward popup and the controller that registers it on the message layer, so that
 * other screens can open it by its `ViewDef` key.
 */
#pragma once

#include <memory>

#include "framework/ui/base_controller.h"
#include "screens/shop/receive_type.h"

class RawImage;
class Text;
class Texture;

/// Announces gold, a skin or a trail that the player has just received.
class UIReceiveView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;

    void OnCloseClick() { onClose(); }
    void LoadModel(int id, std::shared_ptr<Texture> renderTexture);
    void LoadSmear(int id, std::shared_ptr<Texture> renderTexture);

private:
    // Its body is in the .cpp, beside its only callers; a call compiled elsewhere would not link
    // unless that file instantiates it too.
    template <class Config>
    void ShowItem(int id, std::shared_ptr<Texture> picture);
    void ShowGold(int amount);
    void GoToShop();

    Ref<Text> txt_receivename, txt_rolename;
    Ref<RawImage> raw_receiverole;
    ReceiveType type = ReceiveType::Gold;
};

class UIReceiveViewController : public BaseController {
public:
    UIReceiveView& receiveView = AddView<UIReceiveView>(LayoutUI::Message, ViewDef::UIReceiveView);
};
