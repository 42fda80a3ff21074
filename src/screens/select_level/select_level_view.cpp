/*
 * Shows one page of levels as a grid, sums the stars won on it, places reward chests along a track
 * and runs the panel from which a level is started. Opening looks up the theme, takes the level
 * range from its row and fills the page; stepping to another chapter in the panel replaces the
 * range but leaves the theme as it is. The star total is gathered while the grid is filled, so the
 * track is drawn after it. Through the controller, events can open the panel or redraw the chests.
 */
#include "screens/select_level/select_level_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/ui/layout_widgets.h"
#include "framework/ui/view_manager.h"
#include "framework/utils/str_utils.h"
#include "screens/shared/chapters.h"
#include "screens/shared/level_progress.h"
#include "screens/shared/level_road.h"
#include "screens/shared/theme_backdrop.h"
#include "screens/shared/wording.h"

namespace {

const ComponentType<UISelectLevelModel> kModelType{"UISelectLevelModel"};

constexpr int kTextCleared = 53;
constexpr int kTextNotCleared = 54;
constexpr int kTextPrevious = 58;
constexpr int kTextStart = 60;
constexpr int kTextNoTime = 86;

constexpr int kMostStars = 3;
// A chest at share 0 of the track sits at x = -600, one at share 1 at -600 + 1190 = 590.
constexpr float kTrackStart = -600;
constexpr float kTrackLength = 1190;

/// The item at `index` of a list that grows by copies of `model`.
template <class Item>
Item& ItemAt(std::deque<Item>& items, std::size_t index, SceneObject& model) {
    // The index may be at most the current size. Callers count up from 0, so each step finds an
    // item or adds exactly one. A deque is used because growing it at the end leaves references to
    // earlier items valid.
    if (index == items.size()) items.emplace_back(model.Clone(model.Parent()), *model.Parent());
    return items[index];
}

/// Which stars were won; none when the server's text cannot be read.
std::vector<int> StarFlags(const LevelInfoReceiveData& record) {
    try {
        return StrUtils::GetIntArr(record.condition);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

}  // namespace

void UISelectLevelView::initUI() {
    BaseEuiView::initUI();
    trs_bg = Element("trs_bg");
    txt_title = Element("img_title txt_title");
    trs_levellist = Element("trs_levellist");
    trs_levelitem = Element("trs_levellist trs_levelitem");
    img_tiao = Element("img_di img_tiao");
    img_rewardsitem = Element("img_tiao img_rewardsitem");
    txt_progress = Element("img_tiao txt_progress");
    trs_levelinfo = Element("trs_levelinfo");
    txt_infotitle = Element("trs_levelinfo txt_infotitle");
    txt_word = Element("trs_levelinfo txt_word");
    img_uncom = Element("trs_levelinfo img_uncom");
    img_com = Element("trs_levelinfo img_com");
    txt_besttime = Element("trs_levelinfo txt_besttime");
    // The panel needs at least three rows here, since `ConfItem::Describe` reads rows 0 to 2 with
    // `at()`.
    confItems = ConfItem::RowsOf(Element("trs_levelinfo trs_conflist").object);

    OnClick("btn_close", [this] { OnCloseClick(); });
    OnClick("btn_closelevelinfo", [this] { trs_levelinfo->SetActive(false); });
    btn_pre = Element("btn_pre");
    btn_pre->Require<Button>().onClick.Add([this] { OnPrevious(); });
    OnClick("btn_next", [this] { OnNext(); });
    OnClick("btn_start", [this] { OnStart(); });
    SetCaption("btn_pre txt_pre", kTextPrevious);
    txt_next = Element("btn_next txt_next");
    txt_next->text = Wording::NextButton(false);
    SetCaption("btn_start txt_start", kTextStart);

    // The level and chest items are models for `ItemAt` to clone, so they stay hidden themselves.
    trs_levelitem->SetActive(false);
    trs_levelinfo->SetActive(false);
    img_rewardsitem->SetActive(false);
}

void UISelectLevelView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    scene = SceneConfig::Get(args.Param<int>(0));
    txt_title->text = scene ? Wording::ThemeTitle(*scene) : "";
    // An unknown theme gets the range 1 to 0, over which the loop in `UpdateLevel` does not run.
    levels = scene ? ReadRange(scene->level) : IdRange{};
    UpdateLevel();
}

UISelectLevelView::IdRange UISelectLevelView::ReadRange(const std::string& list) {
    // An empty list keeps the defaults 1 and 0, so no id lies in the range. Otherwise only the two
    // ends count and the list must ascend: 21, 25, 40 gives 21 to 40, with every id between them
    // included.
    if (list.empty()) return {};
    const std::vector<int> ids = StrUtils::GetIntArr(list);
    return {ids.front(), ids.back()};
}

void UISelectLevelView::UpdateBg(int index) {
    ShowThemeBackdrop(*trs_bg, index);
}

void UISelectLevelView::UpdateLevel() {
    // Theme ids count from 1 and backdrops from 0, so theme 1 takes index 0.
    if (scene) UpdateBg(scene->id - 1);
    auto& grid = trs_levellist->Require<GridLayout>();
    grid.cellSize = GroupAuto::CellSize(trs_levellist->Require<UiRect>().Area().Size());
    LevelProgress::NoteHighestLevel();

    // Items are kept from page to page. They are all hidden first, so that a shorter page does not
    // show the rest of a longer one.
    for (LevelItem& item : levelItems) {
        item.UpdateSelect(false);
        item.SetActive(false);
    }
    cur_total_stars = 0;
    trs_levelinfo->SetActive(false);

    for (int level = levels.first; level <= levels.last; ++level) {
        LevelItem& item = ItemAt(levelItems, level - levels.first, *trs_levelitem);
        const auto* record = LevelProgress::RecordOf(level);
        if (record) cur_total_stars += std::clamp(record->stars, 0, kMostStars);
        // A level up to `Max_Level` that has no record is not filled and stays hidden, though it
        // keeps its slot. On a page from 21 to 40, level 25 uses item 4.
        if (record || level > LocalPlayer().Max_Level) item.UpdateUI(record, level);
    }
    grid.Apply();
    UpdateRewards();
}

// This also runs alone for the `UpdateRewards` event, and then uses the star total left by the
// last `UpdateLevel`.
void UISelectLevelView::UpdateRewards() {
    for (StarRewards& chest : rewardsItems) chest.SetActive(false);
    const IdRange ids = scene ? ReadRange(scene->rewards) : IdRange{};
    // Only the rows that the range holds: a table may name far more ids than there are chests.
    std::vector<int> held;
    for (const RewardConfig& row : RewardConfig::Rows()) {
        if (row.id >= ids.first && row.id <= ids.last) held.push_back(row.id);
    }
    // Sorting puts the highest id last, and its condition sets the full length of the track.
    // Duplicate ids would give one reward two chests, so 3, 1, 3 becomes 1, 3.
    std::ranges::sort(held);
    held.erase(std::ranges::unique(held).begin(), held.end());
    const auto last = held.empty() ? nullptr : RewardConfig::Get(held.back());
    const int most = last ? last->condition : 0;
    // With a top condition of 60, a chest for 30 stars has the share 0.5 and sits at -600 + 0.5 *
    // 1190 = -5. A top of 0, as when no rewards are held, gives 0 instead of a division by zero.
    const auto share = [most](int stars) { return most > 0 ? float(stars) / float(most) : 0; };

    for (std::size_t k = 0; k < held.size(); ++k) {
        const auto reward = RewardConfig::Get(held[k]);
        ItemAt(rewardsItems, k, *img_rewardsitem)
            .UpdateUI(reward, kTrackStart + share(reward->condition) * kTrackLength, cur_total_stars);
    }
    // Stars beyond the top condition do not overfill the bar: 66 of 60 is 1.1, cut to 1, while the
    // text still reads 66 / 60.
    img_tiao->fillAmount = std::min(share(cur_total_stars), 1.0f);
    txt_progress->text = fmt::format("{} / {}", cur_total_stars, most);
}

void UISelectLevelView::UpdateLevelInfo(int level) {
    // Set before the rest because `UpdateResult` and the panel's buttons take their level from
    // here.
    infoLevel = level;
    txt_next->text = Wording::NextButton(IsLastLevel(level));
    ConfItem::Describe(confItems, level);
    trs_levelinfo->SetActive(true);
    btn_pre->SetActive(level != 1);
    txt_infotitle->text = Chapters::Label(level);
    UpdateResult();
}

void UISelectLevelView::UpdateResult() {
    const auto* record = LevelProgress::RecordOf(infoLevel);
    if (!record) {
        ShowResult(false, StrUtils::GetStr(kTextNoTime));
        // The rows are reused from level to level, so the stars of the level shown before are
        // taken off here.
        for (ConfItem& row : confItems) row.SetXingXing(0);
        return;
    }
    const std::optional<float> seconds = StrUtils::ParseFloat(record->best_time);
    ShowResult(record->stars > 0, seconds ? Wording::Seconds(*seconds) : StrUtils::GetStr(kTextNoTime));
    const std::vector<int> won = StarFlags(*record);
    Log::Info(fmt::format("{}con", won.size()));
    // There may be fewer flags than rows, or none if the text was unreadable. A missing flag
    // counts as not won.
    for (std::size_t i = 0; i < confItems.size(); ++i) confItems[i].SetXingXing(i < won.size() ? won[i] : 0);
}

void UISelectLevelView::ShowResult(bool cleared, std::string bestTime) {
    txt_word->text = StrUtils::GetStr(cleared ? kTextCleared : kTextNotCleared);
    img_com->SetActive(cleared);
    img_uncom->SetActive(!cleared);
    txt_besttime->text = std::move(bestTime);
}

void UISelectLevelView::StepTo(int level) {
    // `infoLevel` still holds the level being left, so the chapters can be compared. From 20 to 21
    // the chapter changes from 1 to 2 and the range becomes 21 to 40.
    if (const int chapter = Chapters::Of(level); chapter != Chapters::Of(infoLevel)) {
        levels = {Chapters::FirstLevel(chapter), Chapters::LastLevel(chapter)};
        Log::Info(fmt::format("Levels {} to {}", levels.first, levels.last));
        UpdateLevel();
    }
    // This has to follow `UpdateLevel`, which hides the panel.
    UpdateLevelInfo(level);
}

void UISelectLevelView::OnNext() {
    // `IsOpen` also accepts the level right after a cleared highest one, so the panel can step to
    // a level that has no record yet.
    if (!IsLastLevel(infoLevel) && LevelProgress::IsOpen(infoLevel + 1)) StepTo(infoLevel + 1);
}

void UISelectLevelView::OnPrevious() {
    if (infoLevel > 1) StepTo(infoLevel - 1);
}

void UISelectLevelView::OnStart() {
    // A start is refused during a scene load or without stamina, and the panel then stays open.
    if (StartLevel(infoLevel, LoadTiming::on)) trs_levelinfo->SetActive(false);
}

void UISelectLevelView::OnCloseClick() {
    PlayerManager::Ins().CurLevel = 0;
    ViewManager::Ins().open(ViewDef::UIMainView);
    ViewManager::Ins().open(ViewDef::UITopInfoView);
    onClose();
}

UISelectLevelController::UISelectLevelController() {
    RegisterEvent(EventDef::OpenLevelInfo);
    RegisterEvent(EventDef::UpdateRewards);
}

void UISelectLevelController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    if (id == EventDef::OpenLevelInfo) selectLevelView.UpdateLevelInfo(event.IntParam0);
    if (id == EventDef::UpdateRewards) selectLevelView.UpdateRewards();
}
