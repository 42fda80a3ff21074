/*
 * Fills the home screen from the player's progress and the rank board, and routes its buttons.
 * Controller events drive it: UpdateLevel refreshes cards, locks and centring, UpdateRank redraws
 * the board and restarts its countdown, and UpdateMianBg changes only the backdrop. The card list
 * and the carousel share one numbering, a card's position, so the index that the carousel reports
 * also finds the card to start.
 */
#include "screens/home/main_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_mng.h"
#include "ads/face_book_manager.h"
#include "data/player_manager.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "framework/app.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/scenes_manager.h"
#include "framework/time/timer_manager.h"
#include "framework/utils/path_utils.h"
#include "framework/utils/str_utils.h"
#include "screens/shared/level_progress.h"
#include "screens/shared/theme_backdrop.h"

namespace {

constexpr int kTextRanking = 1;
constexpr int kTextSettings = 3;
constexpr int kTextShop = 5;
constexpr int kTextShare = 10;
constexpr int kTextStart = 43;

constexpr std::size_t kStripRows = 5;
constexpr int kRankTickMs = 1000;

/// Notes whether the highest level has been won, then gives every level up to it a row: the level select opens
/// only levels that have one.
void CompleteLevelList() {
    Player& player = LocalPlayer();
    LevelProgress::NoteHighestLevel();
    for (int level = 1; level <= player.Max_Level; ++level) {
        // Existing records stay untouched, so running this on every UpdateLevel adds no
        // duplicates.
        if (LevelProgress::RecordOf(level)) continue;
        player.levelInfo.push_back({.level = level,
                                    .stars = 1,
                                    .condition = "[1,0,0]",
                                    .playerId = player.Uid,
                                    .update_time = "",
                                    .best_time = "100.00"});
    }
}

bool IsUnlocked(const SceneConfig& theme) {
    const std::vector<int> range = StrUtils::GetIntArr(theme.level);
    // The text must hold two numbers, the theme's first and last level; at() throws otherwise.
    const int first = range.at(0);
    const int last = range.at(1);
    // CompleteLevelList has run by now, so an empty list means that Max_Level is below 1.
    if (LocalPlayer().levelInfo.empty()) return theme.id == ThemeItem::kFirstTheme;

    int reached = LocalPlayer().Max_Level;
    if (PlayerManager::Ins().isComMaxLevel) {
        Log::Info(std::to_string(last));
        // Winning the highest level opens the theme after it: with range 11 to 20 and Max_Level
        // 10, reached goes from 10 to 11 and first <= reached holds.
        ++reached;
    }
    return last < reached || first <= reached;
}

void RestartRankCountdown() {
    // The old timer goes first, so repeated rank replies leave a single countdown.
    TimerManager::Ins().KillTimer(TimerID::rankDown);
    TimerManager::Ins().SetTimer(TimerID::rankDown, kRankTickMs, [] {
        Player& player = LocalPlayer();
        // With rest_time 2, two ticks bring it to 0 and the third asks for the ranks. Later ticks
        // ask again until rest_time is raised above 0.
        if (player.rankinfo.rest_time <= 0) {
            player.InquireRanksInfo();
        } else {
            --player.rankinfo.rest_time;
        }
    });
}

}  // namespace

void UIMainView::initUI() {
    BaseEuiView::initUI();
    trs_bg = Element("trs_bg");
    enscrollView = Element("trs_scrollview");
    trs_playeritem = Element("trs_rank img_rank trs_rankcontent trs_playeritem");
    trs_playeritem->SetActive(false);
    APP::Ins().OnReUpdate(WhileAlive(*this, [this] { enscrollView->UpdateUI(); }));
    WireMenu();

    SetCaption("img_rank trs_ranktitle txt_ranktitle", kTextRanking);
    SetCaption("btn_store txt_store", kTextShop);
    SetCaption("btn_set txt_set", kTextSettings);
    SetCaption("btn_share txt_share", kTextShare);
    SetCaption("btn_start txt_start", kTextStart);
    WireTestPanel();
}

void UIMainView::WireMenu() {
    OnClick("img_rank btn_rank", [] {
        ViewManager::Ins().open(ViewDef::UIRankView);
        LocalPlayer().WriteHome("Rank");
    });
    OnClick("trs_bottom btn_store", [this] {
        // Hides the player block in the top bar, which stays open over the shop; LeaveFor would
        // close it.
        EventMgrHelper::Ins().PushEvent(EventDef::SetPlayerIcon, 0);
        ViewManager::Ins().open(ViewDef::UIShopView);
        onClose();
        LocalPlayer().WriteHome("Store");
    });
    OnClick("trs_bottom btn_friend", [] { LocalPlayer().WriteHome("Friend"); });
    OnClick("trs_bottom btn_set", [] {
        ViewManager::Ins().open(ViewDef::UISettingView);
        LocalPlayer().WriteHome("Set");
    });
    OnClick("trs_bottom btn_share", [] {
        FaceBookManager::Share();
        LocalPlayer().WriteHome("Share");
    });
    OnClick("trs_bottom btn_turntable", [this] { LeaveFor(ViewDef::UITurntableView); });
    OnClick("btn_start", [this] { OnStartClick(); });
}

void UIMainView::WireTestPanel() {
    inpLevel = Element("trs_test inp_Level");
    OnClick("trs_test btn_Enter", [this] { OnEnterGame(); });
    OnClick("trs_test btn_ad", [] { AdMng::Ins().PlayInterstitialAd(AdsIndex::InterstitialAd, nullptr, ""); });
}

void UIMainView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    UpdateBg();
}

void UIMainView::OnStartClick() {
    // No cards exist before the first UpdateLevel, and at() would throw.
    if (themeItems.empty()) return;
    const ThemeItem& centred = themeItems.at(enscrollView->GetCurindex());
    if (centred.isLock()) return;
    LeaveFor(ViewDef::UISelectLevelView, {centred.config.id});
    LocalPlayer().WriteHome("Start");
}

void UIMainView::LeaveFor(ViewDef next, const ViewParams& params) {
    onClose();
    ViewManager::Ins().close(ViewDef::UITopInfoView);
    ViewManager::Ins().open(next, params);
}

void UIMainView::OnEnterGame() {
    if (const auto level = StrUtils::ParseInt(inpLevel->Value()))
        ScenesManager::Ins().LoadScene(SceneMark::Game, *level);
}

void UIMainView::UpdateBg() {
    ShowThemeBackdrop(*trs_bg, enscrollView->GetCurindex());
}

void UIMainView::UpdateTheme() {
    CompleteLevelList();
    for (int position = 0; const SceneConfig& row : SceneConfig::Rows()) {
        // Cards are reused, and one is added only when the rows outnumber them: with 2 cards,
        // position 2 calls for a third. A failure returns before locks and centring are touched.
        if (position == std::ssize(themeItems) && !AddThemeItem()) return;
        themeItems[position].UpdateUI(row);
        themeItems[position].enhanceItem->index = position;
        ++position;
    }
    if (themeItems.empty()) return;

    for (int position = 0; const ThemeItem& card : themeItems) {
        // UpdateUI above has run OnStart on each card, which SetLock needs for obj_lock.
        const bool unlocked = IsUnlocked(card.config);
        card.enhanceItem->SetLock(!unlocked);
        // The last unlocked card wins: open, open, locked gives 1.
        if (unlocked) enscrollView->startCenterIndex = position;
        ++position;
    }
    // Locks and index are in place before InitScroll, since a card's look depends on being both
    // centred and unlocked.
    enscrollView->curindex = enscrollView->startCenterIndex;
    enscrollView->InitScroll();
    UpdateBg();  // A late reply can turn the carousel while the screen shows.
}

bool UIMainView::AddThemeItem() {
    // Ids are taken to run from 1 without gaps in row order: the third card loads the asset of row
    // 3.
    const int id = int(themeItems.size()) + 1;
    const auto row = SceneConfig::Get(id);
    if (!row) {
        Log::Error(fmt::format("UpdateTheme SceneConfig id is null :{}", id));
        return false;
    }
    SceneObject* card = Instantiate(PathUtils::uiModPre + row->mainuiRes);
    if (!card) {
        Log::Error("UpdateTheme Resources Load is null :" + row->mainuiRes);
        return false;
    }
    // The carousel gets the component, not the ThemeItem, which moves when the vector grows.
    enscrollView->AddItem(*themeItems.emplace_back(*card, enscrollView->Owner()).enhanceItem);
    return true;
}

void UIMainView::UpdateRank() {
    const std::span board = LocalPlayer().rankinfo.ranklist;
    // first() must not ask for more than the board holds: 3 entries give 3 rows, 20 give 5.
    ShowBoard(board.first(std::min(board.size(), kStripRows)), rankItems, *trs_playeritem);
    for (const RankItem& row : rankItems) row.SetScore(false);
}

UIMainViewController::UIMainViewController() {
    RegisterEvent(EventDef::UpdateLevel);
    RegisterEvent(EventDef::UpdateRank);
    RegisterEvent(EventDef::UpdateMianBg);
}

void UIMainViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    if (id == EventDef::UpdateRank) {
        mainView.UpdateRank();
        RestartRankCountdown();
    } else if (id == EventDef::UpdateMianBg) {
        mainView.UpdateBg();
    } else if (id == EventDef::UpdateLevel) {
        mainView.UpdateTheme();
    }
}
