#pragma once

#include <span>
#include <vector>

#include "data/records/replies.h"
#include "engine/scene/scene_object.h"

class Image;
class Text;

/// A place on the board: a medal for the first three, a number for the rest.
struct PlaceBadge {
    void Show(int place) const;
    /// For a player who is not on the board.
    void ShowUnplaced() const;

    Ref<SceneObject> img_first, img_secend, img_third;
    Ref<Text> txt_ranking;
};

/// One row of the board, in the rank list and in the home screen's strip.
class RankItem {
public:
    RankItem(SceneObject& obj, SceneObject& parent);

    /// `place` counts from 1.
    void UpdateUI(const RankReceiveData& record, int place);
    void SetScore(bool active) const;

    Ref<SceneObject> entity, parent;
    RankReceiveData rankdata;
    int rank = 0;

private:
    Ref<Image> img_icon;
    Ref<Text> txt_name, txt_scores;
    PlaceBadge badge;
};

/// Shows `board`, up to its 50th place, in `rows`. Missing rows are copied from `pattern`, beside it; spare ones are
/// hidden.
void ShowBoard(std::span<const RankReceiveData> board, std::vector<RankItem>& rows, SceneObject& pattern);

/// A row of the board as one line of text.
class RankMainItem {
public:
    RankMainItem(SceneObject& obj, SceneObject& parent);

    void UpdateUI(const RankReceiveData& record, int place);

    Ref<SceneObject> entity, parent;
    RankReceiveData config;
    int rank = 0;
};
