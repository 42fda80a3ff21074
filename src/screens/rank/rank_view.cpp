/*
 * Shows the ranking and the local player's own place in it. An `UpdateRank` event makes the
 * controller call `UpdateUI`, which reads the list from `LocalPlayer().rankinfo`, fills the rows
 * through `ShowBoard` and then the own row. `initUI` must have run before, since it finds the
 * pattern row and the elements that are written to.
 */
#include "screens/rank/rank_view.h"

#include <algorithm>

#include "data/player_manager.h"
#include "data/web/load_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/utils/str_utils.h"
#include "screens/shared/wording.h"

namespace {

constexpr int kTextTitle = 1;
constexpr int kTextPlace = 6;
constexpr int kTextWords = 36;
constexpr int kTextScore = 75;
constexpr int kTextName = 92;

constexpr int kWordsPadding = 40;
constexpr int kWordsMaxWidth = 500;

}  // namespace

void UIRankView::initUI() {
    BaseEuiView::initUI();
    trs_playeritem = Element("img_bg scr_player img_viewport trs_playerlist trs_playeritem");
    img_selficon = Element("img_bg trs_selfitem trs_self img_selficonbg img_selficon");
    txt_selfname = Element("trs_self txt_selfname");
    txt_selfresult = Element("trs_self txt_selfresult");
    selfBadge = {Element("trs_self img_selffirst"), Element("trs_self img_selfsecend"),
                 Element("trs_self img_selfthird"), Element("trs_self txt_selfranking")};

    OnClick("img_bg btn_close", [this] { onClose(); });

    const std::string words = StrUtils::GetStr(kTextWords);
    Element("img_wordsbg txt_words").As<Text>().text = words;
    SetCaption("trs_title txt_title", kTextTitle);
    SetCaption("trs_raw txt_titlerank", kTextPlace);
    SetCaption("trs_raw txt_titlename", kTextName);
    SetCaption("trs_raw txt_titlescores", kTextScore);

    auto& plate = Element("img_bg img_wordsbg").As<UiRect>();
    // The plate grows with its text up to a limit and keeps its height: a text 300 wide gives 340,
    // one of 480 gives 500 instead of 520.
    plate.SetSize({std::min(StrUtils::GetFontlen(words) + kWordsPadding, kWordsMaxWidth), plate.Area().Height()});
    // The pattern only serves for copying. Its copies become visible when `RankItem::UpdateUI`
    // activates them.
    trs_playeritem->SetActive(false);
    Element("img_bg trs_title").As<SizeFitter>().Apply();
}

void UIRankView::UpdateUI() {
    ShowBoard(LocalPlayer().rankinfo.ranklist, rankItems, *trs_playeritem);
    UpdateOwnRow();
}

void UIRankView::UpdateOwnRow() {
    const Player& player = LocalPlayer();
    const auto& board = player.rankinfo.ranklist;
    // Searches the whole list by id, not just the rows that `ShowBoard` displays, so a place
    // beyond the last row is still found.
    const auto own = std::ranges::find(board, player.Uid, &RankReceiveData::playerId);
    if (own == board.end()) {
        selfBadge.ShowUnplaced();
        // Without a record there is no score from the board, so the player's own star total stands
        // in.
        txt_selfresult->text = std::to_string(player.Total_Stars);
    } else {
        // The distance from the start counts from 0, places from 1: the first record gives place
        // 1.
        selfBadge.Show(int(own - board.begin()) + 1);
        txt_selfresult->text = std::to_string(own->scores);
        if (!player.Icon.empty()) LoadUtils::SetImage(player.Icon, *img_selficon);
    }
    Wording::ShowName(*txt_selfname, player.Name);
}

UIRankViewController::UIRankViewController() {
    RegisterEvent(EventDef::UpdateRank);
}

void UIRankViewController::HandleEvent(EventDef id, LogicEvent& event) {
    BaseController::HandleEvent(id, event);
    if (id == EventDef::UpdateRank) rankView.UpdateUI();
}
