/*
 * Asks for a player name and submits it, closing after a submit only when UpdatePlayerName runs
 * its callback. A refusal comes back separately as a ChangeNameFail event, which leaves the view
 * open with an error text.
 */
#include "screens/login/change_name_view.h"

#include "data/player_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextNameRefused = 39;
constexpr int kTextNameEmpty = 83;

}  // namespace

void UIChangeNameView::initUI() {
    BaseEuiView::initUI();
    txt_welcome = Element("img_bg txt_welcome");
    btn_close = Element("img_bg btn_close");
    inp_name = Element("trs_name inp_name");
    txt_error = Element("trs_name txt_error");
    // Hidden until ShowError fills it.
    txt_error->Owner().SetActive(false);
    btn_close->Require<Button>().onClick.Add([this] { onClose(); });
    OnClick("trs_name btn_sub", [this] { Submit(); });
}

void UIChangeNameView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    UpdateUI(args.Param<ChangeNameType>(0));
}

void UIChangeNameView::UpdateUI(ChangeNameType type) {
    // A registering player sees the welcome and gets no close button, so the way on is to send a
    // name; normal is the reverse.
    txt_welcome->SetActive(type == ChangeNameType::register_);
    btn_close->SetActive(type == ChangeNameType::normal);
}

void UIChangeNameView::ChangeNameFail() {
    ShowError(kTextNameRefused);
}

void UIChangeNameView::Submit() {
    const std::string name = inp_name->Value();
    // An empty name is answered here and not sent.
    if (name.empty()) return ShowError(kTextNameEmpty);
    LocalPlayer().UpdatePlayerName(name, [this] { onClose(); });
}

void UIChangeNameView::ShowError(int textId) {
    txt_error->text = StrUtils::GetStr(textId);
    txt_error->Owner().SetActive(true);
}

void UIChangeNameViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    if (id == EventDef::ChangeNameFail) ChangeNameView.ChangeNameFail();
}
