/*
 * Draws the places of a ranking, as rows with badge, icon and score or as single lines of text.
 * `ShowBoard` keeps a pool of rows that grows to the longest board seen, and hands each record
 * with its place to `RankItem::UpdateUI`, which passes the place on to its `PlaceBadge`. Both
 * kinds of row keep a copy of their record and show themselves when filled.
 */
#include "screens/rank/rank_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/player.h"
#include "data/web/load_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/utils/obj_utils.h"
#include "screens/shared/wording.h"

using ObjUtils::RequireChild;

namespace {

constexpr int kMedals = 3;
/// How many players the server lists.
constexpr int kBoardLength = 50;

/// The server leaves the naming of a guest to the game, which does it in the player's language.
std::string NameOf(const RankReceiveData& record) {
    return record.name.empty() ? Player::GuestName(record.playerId) : record.name;
}

}  // namespace

void PlaceBadge::Show(int place) const {
    img_first->SetActive(place == 1);
    img_secend->SetActive(place == 2);
    img_third->SetActive(place == 3);
    // The number gives way to the medal: place 3 shows the third medal, place 4 the number.
    txt_ranking->Owner().SetActive(place > kMedals);
    txt_ranking->text = std::to_string(place);
}

void PlaceBadge::ShowUnplaced() const {
    // Place 50 is beyond the medals, so the number is visible and becomes "50+". `Show` writes the
    // text anew, so repeated calls do not pile up plus signs.
    Show(kBoardLength);
    txt_ranking->text += "+";
}

RankItem::RankItem(SceneObject& obj, SceneObject& parent) : entity(obj), parent(parent) {
    obj.SetParent(&parent);
    obj.SetLocalScale(Vec3{1});
    SceneObject& trs_player = RequireChild(obj, "trs_player").As();
    img_icon = RequireChild(trs_player, "img_iconbg img_icon");
    txt_name = RequireChild(trs_player, "txt_name");
    txt_scores = RequireChild(trs_player, "txt_scores");
    badge = {RequireChild(trs_player, "img_first"), RequireChild(trs_player, "img_secend"),
             RequireChild(trs_player, "img_third"), RequireChild(trs_player, "txt_ranking")};
}

void RankItem::UpdateUI(const RankReceiveData& record, int place) {
    rankdata = record;
    rank = place;
    badge.Show(rank);
    if (!record.icon.empty()) LoadUtils::SetImage(record.icon, *img_icon);
    Wording::ShowName(*txt_name, NameOf(record));
    txt_scores->text = std::to_string(record.scores);
    entity->SetActive(true);
}

void RankItem::SetScore(bool active) const {
    txt_scores->Owner().SetActive(active);
}

void ShowBoard(std::span<const RankReceiveData> board, std::vector<RankItem>& rows, SceneObject& pattern) {
    // `first` must not be asked for more than there is, hence the minimum: 60 records are cut to
    // 50, 20 stay 20.
    board = board.first(std::min(board.size(), std::size_t{kBoardLength}));
    while (rows.size() < board.size()) rows.emplace_back(pattern.Clone(pattern.Parent()), *pattern.Parent());
    // Goes over the rows, not the board, to reach the spare ones too. With 30 rows and 20 records,
    // the last 10 are hidden.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < board.size()) {
            rows[i].UpdateUI(board[i], int(i) + 1);
        } else {
            // Kept for a longer board later, when `UpdateUI` shows it again.
            rows[i].entity->SetActive(false);
        }
    }
}

RankMainItem::RankMainItem(SceneObject& obj, SceneObject& parent) : entity(obj), parent(parent) {
    obj.SetParent(&parent);
}

void RankMainItem::UpdateUI(const RankReceiveData& record, int place) {
    config = record;
    rank = place;
    entity->Require<Text>().text = fmt::format("{}   {}", rank, NameOf(record));
    entity->SetActive(true);
}
