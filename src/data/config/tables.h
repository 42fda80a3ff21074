#pragma once

#include <string>
#include <vector>

#include "data/config/config_table.h"
#include "framework/utils/path_utils.h"

// The game's data, in assets/Json/. A `name`, a `remark` and a `strid` are ids of `StrConfig`.

/// The most skins, trails or themes that a table may hold. Each is a card in a carousel, made at the start, a shop card
/// with a model and a camera of its own; and a carousel spaces its cards by 1/10000 of its ring, rounded, which can
/// leave a gap or an overlap of more than half a card past 100 of them.
constexpr std::size_t kMostCards = 100;

/// What the shop sells, skins and trails. A row without a model or a price, or with a negative price, is unusable.
template <class Row>
struct WareTable : ConfigTable<Row> {
    static constexpr std::size_t kMostRows = kMostCards;
    static constexpr std::array<std::string_view, 1> kNeeded{"spend"};
    bool IsUsableRow() const {
        const Row& row = static_cast<const Row&>(*this);
        return !row.res.empty() && row.spend >= 0;
    }
};

/// Every visible text, in each language.
struct StrConfig : ConfigTable<StrConfig> {
    static constexpr std::string_view configName = "StrConfig";

    int id = 0;
    std::string zh;
    std::string en;
    std::string jp;
    std::string kr;
    std::string sp;
    std::string ge;

    void Keys(auto& key) { key("id", id)("zh", zh)("en", en)("jp", jp)("kr", kr)("sp", sp)("ge", ge); }
};

/// The conditions for a level's second and third star.
struct ClearanceConfig : ConfigTable<ClearanceConfig> {
    static constexpr std::string_view configName = "ClearanceConfig";

    int id = 0;
    int remark = 0;
    int clearanceType = 0;  ///< 1 is a time limit, 2 a limit on revives.

    void Keys(auto& key) { key("id", id)("remark", remark)("clearanceType", clearanceType); }
};

/// The skins. The shop lists those with `isshop` and without `hide`.
struct CharacterConfig : WareTable<CharacterConfig> {
    static constexpr std::string_view configName = "CharacterConfig";

    int id = 0;
    int name = 0;
    int remark = 0;
    std::string res;         ///< Under Prefabs/Model/.
    std::string targetRes;   ///< The companion, under Prefabs/Model/.
    std::string dottedline;  ///< The aim line, under Texture/Line/.
    std::string solidline;   ///< The rope, under Texture/Line/.
    std::string hook;        ///< Under Texture/Hook/.
    int getType = 0;         ///< `GetType::kWon` is never sold.
    int spend = 0;           ///< The price in gold.
    bool isshop = false;
    bool hide = false;

    static constexpr std::array<ResourceColumn, 5> kResources{{{"res", PathUtils::modelPre},
                                                               {"targetRes", PathUtils::modelPre},
                                                               {"dottedline", PathUtils::Line},
                                                               {"solidline", PathUtils::Line},
                                                               {"hook", PathUtils::Hook}}};

    void Keys(auto& key) {
        key("id", id)("name", name)("remark", remark)("res", res)("targetRes", targetRes)("dottedline", dottedline);
        key("solidline", solidline)("hook", hook)("getType", getType)("spend", spend)("isshop", isshop);
        key("hide", hide);
    }
};

/// The levels.
struct LevelConfig : ConfigTable<LevelConfig> {
    static constexpr std::string_view configName = "LevelConfig";

    int id = 0;  ///< From 1, twenty to a theme.
    int scene = 0;
    std::string res;             ///< Under Prefabs/Level/.
    std::vector<int> twoStar;    ///< A `ClearanceConfig` id and its value.
    std::vector<int> threeStar;  ///< The same.
    int help = 0;
    int evaluate = 0;  ///< 1: a win may open the rating prompt.
    int ad = 0;        ///< 1: a win may play a full-screen ad.

    static constexpr std::array<ResourceColumn, 1> kResources{{{"res", PathUtils::levelPre}}};

    void Keys(auto& key) {
        key("id", id)("scene", scene)("res", res)("twoStar", twoStar)("threeStar", threeStar)("help", help);
        key("evaluate", evaluate)("ad", ad);
    }
};

/// The themes, in the order shown.
struct SceneConfig : ConfigTable<SceneConfig> {
    static constexpr std::string_view configName = "SceneConfig";

    int id = 0;
    int name = 0;
    int remark = 0;
    std::string prefabName;  ///< Opened by nothing, so that it may hold any text.
    std::string mainuiRes;   ///< Its card on the home screen, under Prefabs/UI/Normal/.
    std::string level;       ///< Its first and last level, as "[1,20]".
    std::string rewards;     ///< Its first and last `RewardConfig` id.

    static constexpr std::size_t kMostRows = kMostCards;
    static constexpr std::array<ResourceColumn, 1> kResources{{{"mainuiRes", PathUtils::uiModPre}}};
    /// Whether each theme of the table has a first and a last level, and `levels` every level from one to the other.
    bool NamesOnlyLevelsOf(const LevelConfig* levels) const;

    void Keys(auto& key) {
        key("id", id)("name", name)("remark", remark)("prefabName", prefabName)("mainuiRes", mainuiRes);
        key("level", level)("rewards", rewards);
    }
};

/// The rewards for collecting stars.
struct RewardConfig : ConfigTable<RewardConfig> {
    static constexpr std::string_view configName = "RewardConfig";

    int id = 0;
    int condition = 0;  ///< Stars needed.
    int type = 0;       ///< 1 is gold, anything else the `CharacterConfig` id of a skin.
    int count = 0;
    std::string icon;  ///< A web address, or a picture under Texture/Icon/.

    static constexpr std::array<ResourceColumn, 1> kResources{{{"icon", PathUtils::localIconPath, true}}};

    void Keys(auto& key) { key("id", id)("condition", condition)("type", type)("count", count)("icon", icon); }
};

/// The trails. The shop lists those with `isshop` and without `hide`.
struct SmearConfig : WareTable<SmearConfig> {
    static constexpr std::string_view configName = "SmearConfig";

    int id = 0;
    int name = 0;
    int remark = 0;
    std::string res;  ///< Under Prefabs/Smear/.
    int getType = 0;  ///< `GetType::kWon` is never sold.
    int spend = 0;    ///< The price in gold.
    bool isshop = false;
    bool hide = false;

    static constexpr std::array<ResourceColumn, 1> kResources{{{"res", PathUtils::SmearPre}}};

    void Keys(auto& key) {
        key("id", id)("name", name)("remark", remark)("res", res)("getType", getType)("spend", spend);
        key("isshop", isshop)("hide", hide);
    }
};

/// The chances of optional offers.
struct SystemConfig : ConfigTable<SystemConfig> {
    static constexpr std::string_view configName = "SystemConfig";

    int id = 0;  ///< 1 the top bar's ad buttons, 2 a free skin or trail, 3 a revive, 4 help, 6 the rating prompt.
    float randNum = 0;
    float randNumSpc = 0;  ///< The chance, from 0 to 1.

    void Keys(auto& key) { key("id", id)("randNum", randNum)("randNumSpc", randNumSpc); }
};

/// The steps of the tutorial.
struct GuideConfig : ConfigTable<GuideConfig> {
    static constexpr std::string_view configName = "GuideConfig";

    int id = 0;            ///< A level, for the step at its start, or a later step's own id.
    std::string position;  ///< The middle of the spotlight, as "x,y".
    int textType = 0;      ///< From 1 to 4: where the arrow and the text go.
    int radius = 0;
    int strid = 0;
    bool isHide = false;

    void Keys(auto& key) {
        key("id", id)("position", position)("textType", textType)("radius", radius)("strid", strid);
        key("isHide", isHide);
    }
};

/// The segments of the lucky wheel, from 1.
struct TurnTableConfig : ConfigTable<TurnTableConfig> {
    static constexpr std::string_view configName = "TurnTableConfig";

    int id = 0;
    int type = 0;
    int count = 0;

    void Keys(auto& key) { key("id", id)("type", type)("count", count); }
};
