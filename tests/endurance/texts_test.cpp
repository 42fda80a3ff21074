/*
 * Puts the screens and the texts of the tables on show in one language after another, and checks
 * that no text is missing, that the fonts have its characters and that it fits its place. Show()
 * opens one screen by itself and records it, and Look() does the checking there. The record is
 * compared at the end with the views that exist, so a screen that was left out is noticed.
 */
#include <gmock/gmock.h>

#include "data/config/tables.h"
#include "data/player_manager.h"
#include "engine/core/utf8.h"
#include "engine/render/fonts.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "framework/ui/tips.h"
#include "framework/utils/str_utils.h"
#include "screens/guide/guide_view.h"
#include "screens/login/change_name_view.h"
#include "screens/select_level/select_level_view.h"
#include "screens/settlement/settlement_view.h"
#include "screens/shared/chapters.h"
#include "screens/shared/help_type.h"
#include "screens/shop/receive_type.h"
#include "support/game_session.h"
#include "support/seeded_account.h"

using testing::IsEmpty;

namespace {

// Goes by code points, not bytes, so a Chinese character is looked up as one. A line break needs
// no glyph. An empty text passes, which is why the test asks separately for texts that are not
// empty.
void ExpectGlyphs(Typeface typeface, const std::string& text) {
    for (const char32_t code : DecodeUtf8(text)) {
        EXPECT_TRUE(code == U'\n' || Fonts::Has(typeface, code)) << EncodeUtf8({&code, 1}) << " in " << text;
    }
}

/// The tests of each screen follow its states by touch. This one shows every screen, and on them every row of the
/// tables that has a text.
class EveryScreenIn : public testing::TestWithParam<SystemLanguage> {
protected:
    // The second gives the screen time to settle before its texts are measured.
    void Look() {
        game.Run(1s);
        EXPECT_THAT(game.OverflowingTexts(), IsEmpty());
        // The hidden ones too, such as the prompt for a missing network, whose words are in no table.
        for (const Text* text : Scene::Root().GetAllInChildren<Text>(true)) ExpectGlyphs(text->font, text->text);
    }

    // Closes the others first, so that an overflow found by Look() belongs to this screen.
    void Show(ViewDef id, const ViewParams& params = {}) {
        ViewManager::Ins().closeAll();
        ViewManager::Ins().open(id, params);
        shown.insert(id);
        Look();
    }

    GameSession game{{.language = GetParam()}};
    std::set<ViewDef> shown;
};

}  // namespace

TEST_P(EveryScreenIn, HasAllItsTextsAndGlyphsAndRoomForThem) {
    game.SignIn();
    SeededAccount account(game);
    // Takes the number of rows as the last level, so the ids must run from 1 without gaps.
    account.Play(1, int(LevelConfig::Rows().size()), 3);
    account.Refresh();

    // A row does not say in which typeface it will appear, so its characters must be in all three.
    for (const StrConfig& row : StrConfig::Rows()) {
        const std::string text = StrUtils::GetStr(row.id);
        EXPECT_NE(text, "") << row.id;
        for (const Typeface typeface : {Typeface::title, Typeface::body, Typeface::bold}) ExpectGlyphs(typeface, text);
    }

    for (const ViewDef id : {ViewDef::UILogInView, ViewDef::UIMainView, ViewDef::UITopInfoView, ViewDef::UIRankView,
                             ViewDef::UISettingView, ViewDef::UITurntableView, ViewDef::UIUserEvaluationView,
                             ViewDef::UIFightView, ViewDef::UIRebirthView, ViewDef::UIMaskView, ViewDef::UIShopView}) {
        Show(id);
    }
    // Already open after the list above, but opened again so that the tap does not depend on which
    // screen comes last there.
    Show(ViewDef::UIShopView);
    game.Tap(ViewDef::UIShopView, "btn_smearshop");
    Look();
    for (const auto type : {ChangeNameType::register_, ChangeNameType::normal}) Show(ViewDef::UIChangeNameView, {type});
    for (const auto type : {HelpType::SimpleLevel, HelpType::HpNotEnough}) Show(ViewDef::UIHelpView, {type});
    // Quitting; too little gold in the shop; a new version; too little gold for a revive.
    for (const int words : {24, 27, 47, 80})
        Show(ViewDef::UICommonPromptView, {TipsType::Normal, NormalTips{.strWords = words}});

    // Has the pointer type of a picture, which a bare nullptr would not have.
    const std::shared_ptr<Texture> noPicture;
    Show(ViewDef::UIReceiveView, {ReceiveType::Gold, 1800});
    for (const auto& skin : CharacterConfig::Rows())
        Show(ViewDef::UIReceiveView, {ReceiveType::Charactor, skin.id, noPicture});
    for (const auto& trail : SmearConfig::Rows())
        Show(ViewDef::UIReceiveView, {ReceiveType::Smear, trail.id, noPicture});

    Show(ViewDef::UIGuideView);
    for (const GuideConfig& step : GuideConfig::Rows()) {
        game.View<UIGuideView>(ViewDef::UIGuideView).UpdateUI(step.id, 1);
        Look();
    }
    // The screen is opened anew only at the first level of a chapter and updated for the rest, so
    // the rows must come chapter by chapter. A single frame for each level, in place of the full
    // second of Look(), keeps the loop short.
    for (const LevelConfig& level : LevelConfig::Rows()) {
        if (Chapters::PositionOf(level.id) == 1) Show(ViewDef::UISelectLevelView, {level.scene});
        game.View<UISelectLevelView>(ViewDef::UISelectLevelView).UpdateLevelInfo(level.id);
        game.Step();
        EXPECT_THAT(game.OverflowingTexts(), IsEmpty());
    }
    PlayerManager::Ins().CurLevel = int(LevelConfig::Rows().size());
    // Both outcomes, with a time three digits wide.
    for (const int won : {0, 1}) {
        Show(ViewDef::UISettlementView);
        game.View<UISettlementView>(ViewDef::UISettlementView).UpdateUI({.c1 = won, .time = "999"});
        Look();
    }

    // A missing text id is logged as an error.
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());
    // Works in both directions: a screen shown above must have a view, and one that was not shown
    // must have none.
    for (ViewDef id = ViewDef::UIMainView; id != ViewDef::MAX; id = ViewDef(int(id) + 1)) {
        EXPECT_EQ(shown.contains(id), ViewManager::Ins().getView(id) != nullptr) << NameOf(id);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenIn,
                         testing::Values(SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::Spanish,
                                         SystemLanguage::German));
