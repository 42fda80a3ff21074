/*
 * Fills the rating prompt and handles its two answers. Showing it and accepting it are both
 * reported under `kArea`, so the two can be compared. Declining just closes it, with no report and
 * no stored flag.
 */
#include "screens/popups/user_evaluation_view.h"

#include "data/player_manager.h"
#include "framework/app.h"
#include "framework/player_prefs_manager.h"

namespace {

constexpr int kTextLater = 67;
constexpr int kTextQuestion = 68;
constexpr int kTextPlea = 69;
// Serves as both the title and the caption of the accepting button.
constexpr int kTextRate = 70;

/// The prompt's name in telemetry.
constexpr const char* kArea = "evaluation";

}  // namespace

void UIUserEvaluationView::initUI() {
    BaseEuiView::initUI();
    SetCaption("img_bg txt_title", kTextRate);
    SetCaption("img_bg txt_words1", kTextQuestion);
    SetCaption("img_bg txt_words2", kTextPlea);
    SetCaption("btn_cancel txt_cancel", kTextLater);
    SetCaption("btn_determine txt_determine", kTextRate);

    OnClick("img_bg trs_deteandcan btn_cancel", [this] { onClose(); });
    OnClick("img_bg trs_deteandcan btn_determine", [this] {
        LocalPlayer().WriteAdvBtn("click", kArea);
        APP::Ins().openPackage();
        // Stored on the click itself, whether or not a rating follows.
        PlayerPrefsManager::SetUserEvaluation(true);
        onClose();
    });
}

void UIUserEvaluationView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    LocalPlayer().WriteAdvBtn("show", kArea);
}
