/*
 * Runs one-time tutorial steps over a paused level. An EventDef::Guide event makes the controller
 * pause the level, mark the row as shown, open the view and call UpdateUI, which aims the
 * spotlight and starts a timer for the hints. From there the buttons lead either to the next row
 * of the chain or to Resume, which lifts the pause and closes the view.
 */
#include "screens/guide/guide_view.h"

#include "data/config/tables.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/player_prefs_manager.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/str_utils.h"
#include "gameplay/effects/circle_shader_controller.h"
#include "gameplay/game_scene.h"

namespace {

constexpr int kTextContinue = 84;

// Rows of `GuideConfig`. The chain's last two point at the controls, which are not stretched with the level.
constexpr int kFirstLevel = 1;
constexpr int kLastLevelId = 1000;
constexpr int kHeroStep = 1002;
constexpr int kAimStep = 1003;
constexpr int kHookStep = 1004;

constexpr float kOpeningRadius = 600;
constexpr float kShrinkSeconds = 0.3f;
constexpr int kHintDelayMs = 800;

/// For each direction: its arrow, and on which side of the spotlight the text lies.
struct Placement {
    const char* arrow;
    Vec2 side;
};
const Placement kPlacements[] = {
    {"img_rightup", {-1, -1}}, {"img_leftup", {1, -1}}, {"img_leftdown", {1, 1}}, {"img_rightdown", {-1, 1}}};
/// From the spotlight's top or bottom to the middle of the text.
const Vec2 kTextDistance{200, 190};

/// None unless the text begins with two numbers.
std::optional<Vec2> ReadPosition(std::string_view text) {
    try {
        const std::vector<float> numbers = StrUtils::GetFloatArr(text);
        // at() throws std::out_of_range, a logic_error, when there are fewer than two numbers, so
        // a short text ends in nullopt as well.
        return Vec2{numbers.at(0), numbers.at(1)};
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

}  // namespace

void UIGuideView::initUI() {
    BaseEuiView::initUI();
    circleController = Element("img_black");
    circleController->InitGuid("CanvasPopup(Clone)");
    trs_marks = Element("trs_marks");
    txt_words = Element("trs_words txt_words");
    for (std::size_t i = 0; i < arrows.size(); ++i) arrows[i] = Element(kPlacements[i].arrow);
    btn_close = Element("btn_close");
    btn_first = Element("btn_first");
    img_move = Element("img_move");
    img_attack = Element("img_attack");
    img_hookline = Element("img_hookline");
    HideHints();
    btn_close->Require<Button>().onClick.Add([this] { Resume(); });
    btn_first->Require<Button>().onClick.Add([this] { Continue(); });
    SetCaption("txt_continue", kTextContinue);
}

void UIGuideView::UpdateUI(int id, float aspectFactor) {
    offest = aspectFactor;
    HideHints();
    const auto row = GuideConfig::Get(id);
    std::optional<Vec2> center = row && !row->isHide ? ReadPosition(row->position) : std::nullopt;
    if (!center) {
        // A missing row, a hidden one and an unreadable position all end here; without Resume the
        // level would stay paused with nothing to tap.
        Log::Info("关卡不存在指引:" + std::to_string(id));
        return Resume();
    }

    const bool onControls = id > kHeroStep;
    img_hookline->SetActive(onControls);
    // Level positions move with the stretch: x 200 at a factor of 1.2 becomes 240.
    if (!onControls) center->x *= offest;
    // The controls keep to the screen's right edge, so their steps are measured in a frame that does too.
    const float margin = (trs_marks->ParentArea().Width() - Canvas::kDesignSize.x) / 2;
    // A parent 200 wider than the design gives 100. Level steps set 0 again, since the shift from
    // a control step would otherwise remain.
    trs_marks->SetAnchoredPosition({onControls ? margin : 0, 0});
    const auto radius = float(row->radius);
    SetArrow(row->textType, *center, radius);
    circleController->HightLight(center->x, center->y, kOpeningRadius, radius, kShrinkSeconds);
    txt_words->text = StrUtils::GetStr(row->strid);
    // The circle has closed after 300 ms and the hints follow at 800 ms; until then both buttons
    // are hidden.
    TimerManager::Ins().SetOnceTimer(kHintDelayMs, [this, id] { ShowHints(id); });
}

void UIGuideView::SetArrow(int direction, Vec2 position, float radius) {
    // Directions count from 1, so a value outside 1 to 4, such as 0, hides every arrow and leaves
    // the text where it was.
    for (int i = 0; i < std::ssize(arrows); ++i) arrows[i]->SetActive(i + 1 == direction);
    if (direction < 1 || direction > std::ssize(arrows)) return;
    const Vec2 side = kPlacements[direction - 1].side;
    // Direction 1 with radius 100 around (0, 0): side (-1, -1) times (200, 290) puts the text at
    // (-200, -290), below and left of the spotlight.
    txt_words->Owner().SetLocalPosition({position + side * (kTextDistance + Vec2{0, radius}), 0});
    txt_words->align = side.y < 0 ? Alignment::top : Alignment::bottom;
}

void UIGuideView::HideHints() {
    for (const auto& arrow : arrows) arrow->SetActive(false);
    for (const auto& hint : {btn_first, btn_close, img_move, img_attack}) hint->SetActive(false);
    txt_words->Owner().SetActive(false);
}

void UIGuideView::ShowHints(int id) {
    btn_first->SetActive(id == kFirstLevel || id > kLastLevelId);
    img_move->SetActive(id == kAimStep);
    img_attack->SetActive(id == kHookStep);
    btn_close->SetActive(true);
    txt_words->Owner().SetActive(true);
}

void UIGuideView::Continue() {
    // step 1, 2 and 3 give rows 1002, 1003 and 1004; step 4 gives 1005, past kHookStep, which ends
    // the chain.
    const int next = kHeroStep + step++ - 1;
    if (next <= kHookStep) return UpdateUI(next, offest);
    step = 1;
    Resume();
}

void UIGuideView::Resume() {
    if (auto* level = GameScene::Current()) level->IsPause = false;
    onClose();
}

UIGuideViewController::UIGuideViewController() {
    RegisterEvent(EventDef::Guide);
}

void UIGuideViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    const int levelId = event.IntParam0;
    auto* level = GameScene::Current();
    if (!level || !GuideConfig::Get(levelId) || PlayerPrefsManager::GetGuideSwitch(levelId)) return;
    level->IsPause = true;
    // The switch is set before UpdateUI, so a row that turns out hidden or unreadable also counts
    // as shown and does not pause the level again.
    PlayerPrefsManager::SetGuideSwitch(levelId);
    ViewManager::Ins().open(ViewDef::UIGuideView);
    guideView.UpdateUI(levelId, event.FloatParam0);
}
