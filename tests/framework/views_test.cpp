/*
 * Takes screens through opening, refreshing, closing and replacing, and checks the controller
 * registry, list items, prompts and the mask. A NotingController adds a NotingView under a key,
 * and ViewManager reaches the view by that key; the view runs the base behaviour and then appends
 * to a shared list of calls. Tests of single screens make a Driver and call Init before they
 * create a controller. The prompt tests sign in to a whole GameSession instead and work it with
 * taps, keys and time.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "framework/app.h"
#include "framework/ui/base_controller.h"
#include "framework/ui/base_ui_item.h"
#include "framework/ui/controller_manager.h"
#include "framework/ui/tips.h"
#include "support/game_session.h"

using testing::ElementsAre;

namespace {

constexpr ViewDef kPrompt = ViewDef::UICommonPromptView;
constexpr ViewDef kMask = ViewDef::UIMaskView;

// Shared by every NotingView and kept for the life of the process; tests that compare it expect it
// to start empty.
std::vector<std::string> calls;

class NotingView : public BaseEuiView {
public:
    using BaseEuiView::BaseEuiView;

    // The note follows the base call, so an entry means that the base has finished opening. A
    // first parameter, if given, has to be a std::string.
    void open(const OpenArgs& args) override {
        BaseEuiView::open(args);
        calls.push_back("open " + NameOf(_key) + (args.params.empty() ? "" : " " + args.Param<std::string>(0)));
    }
    void close(const ViewParams& params) override {
        BaseEuiView::close(params);
        calls.push_back("close " + NameOf(_key));
    }
};

struct NotingController : BaseController {
    explicit NotingController(ViewDef id) : view(AddView<NotingView>(LayoutUI::Popup, id)) {}

    NotingView& view;
};

class Prompts : public testing::Test {
protected:
    Prompts() { game.SignIn(); }

    GameSession game{{.localTables = true}};
};

}  // namespace

TEST(Views, OpenInFrontRefreshInPlaceAndCloseInOrder) {
    Driver game;
    for (const std::string name : {"UIRankView", "UIHelpView"}) {
        game.AddAsset("Prefabs/UI/MainUI/" + name + ".json", R"({"layer": "UI", "rect": {"anchor": "fill"}})");
    }
    ViewManager& views = ViewManager::Ins();
    views.Init();
    const NotingController rank(ViewDef::UIRankView), help(ViewDef::UIHelpView);
    EXPECT_FALSE(rank.view.isShow());
    // Closing a screen that is not shown must not reach its close(); the list of calls below has
    // no entry for it.
    views.close(ViewDef::UIRankView);

    views.open(ViewDef::UIHelpView);
    views.open(ViewDef::UIRankView);
    EXPECT_EQ(rank.view.Frame->SiblingIndex(), 1);
    EXPECT_EQ(rank.view.Frame->Require<UiRect>().WorldArea(), Canvas::ScreenArea());
    // Opening a shown screen again runs open() with the new parameters and moves it in front, but
    // does not count it twice.
    views.open(ViewDef::UIHelpView, {std::string("again")});
    EXPECT_EQ(help.view.Frame->SiblingIndex(), 1);
    EXPECT_EQ(views.currOpenNum(), 2);
    views.closeAll();

    EXPECT_THAT(calls, ElementsAre("open UIHelpView", "open UIRankView", "open UIHelpView again", "close UIHelpView",
                                   "close UIRankView"));
    EXPECT_EQ(views.open(ViewDef::UIShopView), nullptr);
}

TEST(Views, OneCanBeMovedToAnotherLayerClosedByItselfAndReplaced) {
    constexpr ViewDef kRank = ViewDef::UIRankView;
    Driver game;
    game.AddAsset("Prefabs/UI/MainUI/UIRankView.json", R"({"layer": "UI", "rect": {"anchor": "fill"}})");
    ViewManager& views = ViewManager::Ins();
    views.Init();
    NotingController rank(kRank);
    const Ref<SceneObject> frame = rank.view.Frame;
    views.topView(kRank);

    views.open(kRank);
    views.SetLayout(LayoutUI::Tips, rank.view);
    EXPECT_EQ(frame->Parent(), &views.GetLayout(LayoutUI::Tips)->Owner());
    views.closeView(rank.view);
    EXPECT_FALSE(frame->ActiveSelf());
    // The move to Tips does not outlast the closing: the frame returns to Popup, the layer given
    // on creation.
    views.open(kRank);
    EXPECT_EQ(frame->Parent(), &views.GetLayout(LayoutUI::Popup)->Owner());

    auto successor = std::make_unique<NotingView>(rank, LayoutUI::Popup, kRank);
    successor->LoadUIByLocal(kRank);
    // destroy takes ownership of the successor, which answers to the same key from now on. The old
    // frame is gone after the step below, and the Ref to it then reads as false.
    views.destroy(kRank, std::move(successor));
    APP::Ins().Update();  // The old screen's frame action is still listed.
    game.Step();
    EXPECT_FALSE(frame);
    EXPECT_TRUE(views.open(kRank)->isShow());
    views.clear();
    views.topView(kRank);
    const char* opening = "Opening UIRankView";
    const char* closing = "Closing UIRankView";
    // topView before the first opening gives the first line, and topView after clear() the last.
    // The second Closing comes from destroy and the third from clear, as both close a shown
    // screen.
    EXPECT_THAT(game.LogLines(), ElementsAre("请先打开UI_UIRankView", opening, closing, opening, closing, opening,
                                             closing, "UI_UIRankView不存在"));
}

TEST(Controllers, KeepTheFirstOfAKeyAndFindEachOthersModels) {
    ControllerManager& controllers = ControllerManager::Ins();
    controllers.register_(ControllerConst::Shop, std::make_unique<BaseController>());
    const BaseController other;
    {
        const BaseModel stock(*controllers.getController(ControllerConst::Shop));
        // The second controller for Shop is not taken: the model tied to the first is still found.
        // Leaving the block destroys stock, which removes it from the lookup.
        controllers.register_(ControllerConst::Shop, std::make_unique<BaseController>());
        EXPECT_EQ(other.getControllerModel(ControllerConst::Shop), &stock);
    }
    EXPECT_EQ(other.getControllerModel(ControllerConst::Shop), nullptr);
    EXPECT_EQ(other.getControllerModel(ControllerConst::Help), nullptr);
}

TEST(Views, AListItemBringsAndTakesItsOwnAsset) {
    Driver game;
    game.AddAsset("UI/Item/row.json", R"({"position": [5, 5]})");
    SceneObject& list = SceneObject::Create("list");
    BaseUiItem item;
    item.SetData(7, &list, 0, "row");
    ASSERT_EQ(list.ChildCount(), 1);
    // The asset's own position of 5, 5 is overwritten when the item joins the list.
    EXPECT_EQ(list.Child(0).LocalPosition(), Vec3{});
    item.Destory();
    game.Step();
    EXPECT_EQ(list.ChildCount(), 0);
}

TEST(Views, OneWithoutALayoutIsLoggedAndStaysClosed) {
    Driver game;
    ViewManager::Ins().Init();
    const NotingController controller(ViewDef::UIFightTopView);
    ViewManager::Ins().open(ViewDef::UIFightTopView);
    EXPECT_THAT(game.LogLines(), ElementsAre("LoadUIByLocal error: id:UIFightTopView res:UIFightTopView"));
    EXPECT_FALSE(ViewManager::Ins().isShow(ViewDef::UIFightTopView));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Prompts, AnotherOneReplacesTheButtonsAndTheirActions) {
    std::string done;
    ShowPrompt(NormalTips{.strWords = 24, .entAction = [&] { done += "old"; }});
    // This takes the place of the open prompt, so "old" never reaches done.
    ShowPrompt(TextTips{.strWords = 83, .entAction = [&] { done += "ok "; }});
    EXPECT_EQ(game.TextOf(kPrompt, "txt_words"), "Please enter a name.");
    EXPECT_FALSE(game.Element(kPrompt, "trs_deteandcan").ActiveSelf());
    game.Tap(kPrompt, "btn_attention");
    EXPECT_FALSE(game.Shows(kPrompt));

    ShowPrompt(NormalTips{.strWords = 24, .entAction = [&] { done += "yes"; }});
    game.Tap(kPrompt, "btn_determine");
    EXPECT_EQ(done, "ok yes");
}

TEST_F(Prompts, TheBackKeyAsksBeforeQuittingButLeavesAnOpenPromptAlone) {
    ShowPrompt(TextTips{.strWords = 83});
    // The key must leave the open prompt as it is: the tap below needs its single button, while
    // the question about leaving is answered with btn_cancel or btn_determine.
    game.PressKey(Key::escape);
    game.Tap(kPrompt, "btn_attention");

    game.PressKey(Key::escape);
    EXPECT_EQ(game.TextOf(kPrompt, "txt_words"), "Leave the game?");
    game.Tap(kPrompt, "btn_cancel");
    EXPECT_FALSE(game.Shows(kPrompt));
    EXPECT_FALSE(Engine::QuitRequested());

    game.PressKey(Key::escape);
    game.Tap(kPrompt, "btn_determine");
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(Prompts, TheMaskClosesThreeSecondsAfterItsLastTimedOpening) {
    ViewManager::Ins().open(kMask);
    game.Run(4s);
    EXPECT_TRUE(game.Shows(kMask));

    for (int opening = 0; opening < 2; ++opening) {
        // The parameter starts a 3 s countdown, even on a mask already open, and a second opening
        // starts it afresh: 2.9 + 2.9 s pass without closing, then 2.9 + 0.2 s exceed the limit.
        ViewManager::Ins().open(kMask, {1});
        game.Run(2.9s);
        EXPECT_TRUE(game.Shows(kMask));
    }
    game.Run(0.2s);
    EXPECT_FALSE(game.Shows(kMask));
}
