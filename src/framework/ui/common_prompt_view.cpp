/*
 * Shows one shared message box in two forms, with a single button or with a pair. `ShowPrompt`
 * packs the kind and its tips into the open parameters, and `open` unpacks them in that order and
 * refills the box. Since the view is reused, each opening has to replace the texts and actions of
 * the one before.
 */
#include "framework/ui/common_prompt_view.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextTitle = 15;

}  // namespace

void ShowPrompt(TextTips tips) {
    ViewManager::Ins().open(ViewDef::UICommonPromptView, {TipsType::Text, std::move(tips)});
}

void ShowPrompt(NormalTips tips) {
    ViewManager::Ins().open(ViewDef::UICommonPromptView, {TipsType::Normal, std::move(tips)});
}

void UICommonPromptView::initUI() {
    BaseEuiView::initUI();
    txt_words = Element("txt_words");
    trs_attention = Element("trs_attention");
    btn_attention = Element("trs_attention btn_attention");
    txt_attention = Element("btn_attention txt_attention");
    trs_deteandcan = Element("trs_deteandcan");
    btn_determine = Element("trs_deteandcan btn_determine");
    txt_determine = Element("btn_determine txt_determine");
    btn_cancel = Element("trs_deteandcan btn_cancel");
    txt_cancel = Element("btn_cancel txt_cancel");
    SetCaption("txt_title", kTextTitle);
}

void UICommonPromptView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    // The kind must come first and the tips second; a missing or mistyped value throws.
    UpdateUI(args.Param<TipsType>(0), args.params.at(1));
}

void UICommonPromptView::UpdateUI(TipsType kind, const std::any& payload) {
    trs_attention->SetActive(kind == TipsType::Text);
    trs_deteandcan->SetActive(kind == TipsType::Normal);
    if (kind == TipsType::Text) {
        // The payload must hold exactly the type that belongs to the kind, or the cast throws.
        const auto& tips = std::any_cast<const TextTips&>(payload);
        txt_words->text = StrUtils::GetStr(tips.strWords);
        Bind(*btn_attention, *txt_attention, tips.strAtten, tips.entAction);
    } else if (kind == TipsType::Normal) {
        const auto& tips = std::any_cast<const NormalTips&>(payload);
        txt_words->text = StrUtils::GetStr(tips.strWords);
        Bind(*btn_determine, *txt_determine, tips.strDete, tips.entAction);
        Bind(*btn_cancel, *txt_cancel, tips.strCancel, tips.cleAction);
    }
}

void UICommonPromptView::Bind(Button& button, Text& label, int textId, Callback action) {
    label.text = StrUtils::GetStr(textId);
    // Without this, the actions of earlier prompts would run again on the next click.
    button.onClick.Clear();
    button.onClick.Add([this, action = std::move(action)] {
        // An empty action is allowed, and the button then just closes the box.
        if (action) action();
        onClose();
    });
}
