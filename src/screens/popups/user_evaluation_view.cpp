#include "screens/popups/user_evaluation_view.h"

#include "data/player_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/app.h"
#include "framework/player_prefs_manager.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextLater = 67;
constexpr int kTextQuestion = 68;
constexpr int kTextPlea = 69;
constexpr int kTextRate = 70;

/// The prompt's name in telemetry.
constexpr const char* kArea = "evaluation";

}  // namespace

void UIUserEvaluationView::initUI() {
    BaseEuiView::initUI();
    Element("img_bg txt_title").As<Text>().text = StrUtils::GetStr(kTextRate);
    Element("img_bg txt_words1").As<Text>().text = StrUtils::GetStr(kTextQuestion);
    Element("img_bg txt_words2").As<Text>().text = StrUtils::GetStr(kTextPlea);
    Element("btn_cancel txt_cancel").As<Text>().text = StrUtils::GetStr(kTextLater);
    Element("btn_determine txt_determine").As<Text>().text = StrUtils::GetStr(kTextRate);

    Element("img_bg trs_deteandcan btn_cancel").As<Button>().onClick.Add([this] { onClose(); });
    Element("img_bg trs_deteandcan btn_determine").As<Button>().onClick.Add([this] {
        LocalPlayer().WriteAdvBtn("click", kArea);
        APP::Ins().openPackage();
        PlayerPrefsManager::SetUserEvaluation(true);
        onClose();
    });
}

void UIUserEvaluationView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    LocalPlayer().WriteAdvBtn("show", kArea);
}
