#pragma once

#include "framework/ui/base_controller.h"

class InputField;
class Text;

/// A new player is welcomed and cannot leave without a name.
enum class ChangeNameType { register_, normal };

/// Asks for a name and sends it to the server. It is opened with a `ChangeNameType`.
class UIChangeNameView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;
    void UpdateUI(ChangeNameType type);
    void ChangeNameFail();

private:
    void Submit();
    void ShowError(int textId);

    Ref<SceneObject> txt_welcome, btn_close;
    Ref<InputField> inp_name;
    Ref<Text> txt_error;
};

class UIChangeNameViewController : public BaseController {
public:
    UIChangeNameViewController() { RegisterEvent(EventDef::ChangeNameFail); }

    void HandleEvent(EventDef id, LogicEvent& event) override;

    UIChangeNameView& ChangeNameView = AddView<UIChangeNameView>(LayoutUI::Popup, ViewDef::UIChangeNameView);
};
