#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "framework/ui/base_controller.h"
#include "screens/select_level/level_item.h"
#include "screens/select_level/star_rewards.h"
#include "screens/shared/conf_item.h"

struct SceneConfig;

/// One theme's levels, its star track and the panel from which a level is started. Opened with the theme's id.
class UISelectLevelView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    void initUI() override;
    void open(const OpenArgs& args) override;

    /// Fills the grid and the track for the page shown.
    void UpdateLevel();
    /// Opens the panel on that level.
    void UpdateLevelInfo(int level);
    void UpdateRewards();
    /// An index without a background changes nothing.
    void UpdateBg(int index);

private:
    /// The first and last of a run of ids.
    struct IdRange {
        int first = 1;
        int last = 0;
    };

    static IdRange ReadRange(const std::string& list);
    void UpdateResult();
    void ShowResult(bool cleared, std::string bestTime);
    /// Moves the panel to a neighbouring level, and the grid to its page.
    void StepTo(int level);
    void OnNext();
    void OnPrevious();
    void OnStart();
    void OnCloseClick();

    /// Null until the first opening, and for an unknown theme. Paging keeps it.
    std::shared_ptr<const SceneConfig> scene;
    IdRange levels;
    int cur_total_stars = 0;
    int infoLevel = 0;
    std::deque<LevelItem> levelItems;
    std::deque<StarRewards> rewardsItems;
    std::vector<ConfItem> confItems;

    Ref<SceneObject> trs_bg, trs_levellist, trs_levelitem, img_rewardsitem;
    Ref<Text> txt_title, txt_progress;
    Ref<Image> img_tiao;
    Ref<SceneObject> trs_levelinfo, img_uncom, img_com, btn_pre;
    Ref<Text> txt_infotitle, txt_word, txt_next, txt_besttime;
};

class UISelectLevelController : public BaseController {
public:
    UISelectLevelController();
    void HandleEvent(EventDef id, LogicEvent& event) override;

    UISelectLevelView& selectLevelView = AddView<UISelectLevelView>(LayoutUI::Main, ViewDef::UISelectLevelView);
};

/// The level select keeps its state in its view, so this has none.
class UISelectLevelModel : public Component {};
