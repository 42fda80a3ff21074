#include <gmock/gmock.h>

#include "app/main.h"
#include "data/player_manager.h"
#include "framework/player_prefs_manager.h"
#include "screens/login/log_in_view.h"
#include "support/game_session.h"

using testing::IsEmpty;

TEST(Login, AGuestReachesTheHomeScene) {
    GameSession game;
    game.SignIn();

    EXPECT_TRUE(APP::Ins().isLogin);
    EXPECT_EQ(LocalPlayer().Name, "Guest 1");
    EXPECT_EQ(LocalPlayer().Deviceid, PlayerPrefsManager::device);
    EXPECT_FALSE(game.Shows(ViewDef::UILogInView));
    EXPECT_FALSE(Main::Canvasbg->ActiveSelf());
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());
}
