/*
 * Fills the hooks through which the framework reaches the data, the ads and the gameplay. Launch
 * calls WireFloors before the first scene; the managers are looked up only when a hook runs, so
 * wiring creates none of them.
 */
#include "app/wiring.h"

#include "ads/ad_mng.h"
#include "ads/face_book_manager.h"
#include "app/main_scene.h"
#include "data/config/tables.h"
#include "data/http/http.h"
#include "data/player_manager.h"
#include "data/update_manager.h"
#include "framework/app.h"
#include "framework/hooks.h"
#include "gameplay/character/player_entity.h"
#include "gameplay/game_scene.h"

namespace {

std::optional<std::string> TableText(int id, LanguageType language) {
    const auto row = StrConfig::Get(id);
    // No value means an unknown id, which a caller can tell from a row whose text is empty.
    if (!row) return std::nullopt;
    switch (language) {
        case LanguageType::English: return row->en;
        case LanguageType::Chinese: return row->zh;
        case LanguageType::Spanish: return row->sp;
        case LanguageType::German: return row->ge;
    }
    return "";
}

std::shared_ptr<Scenebase> MakeScene(SceneMark mark, int id, bool isDull) {
    if (mark == SceneMark::Game) return std::make_shared<GameScene>(id, isDull);
    // Here the id is the MainScene type, such as kHomeScreen, and isDull has no effect.
    return std::make_shared<MainScene>(id);
}

}  // namespace

void WireFloors() {
    hooks.text = TableText;
    hooks.playerUid = [] { return LocalPlayer().Uid; };
    hooks.isLogInfo = []() -> std::optional<int> {
        // No value until the version reply has arrived.
        if (!UpdateManager::Ins().verData()) return std::nullopt;
        return UpdateManager::Ins().LogSwitch();
    };
    hooks.storeId = [] {
        const auto reply = UpdateManager::Ins().verData();
        return reply && reply->data ? reply->data->googleId : "";
    };
    hooks.post = [](const std::string& path, const std::string& body) {
        ClientCore::HTTP::Ins().HttpAsyncPost(path, body, nullptr);
    };
    hooks.makeCharacter = [](SceneObject& model, Player& player) {
        // Set before Init, which is handed the player and can then find its entity there.
        player.CurrentEntity = model.Add<PlayerEntity>();
        player.CurrentEntity->Init(player.CurrentEntityID, player);
    };
    hooks.destroyCharacter = &PlayerEntity::Destory;
    hooks.socialInit = FaceBookManager::Init;
    hooks.socialLogin = FaceBookManager::LoginResult;
    // GetMyInfo has two overloads, so its bare name could not be assigned.
    hooks.socialProfile = [](FaceBookManager::OnGotFBMyInfo got, Callback failed) {
        FaceBookManager::GetMyInfo(std::move(got), std::move(failed));
    };
    hooks.preloadAds = [] { AdMng::Ins().Preloading(); };
    hooks.registerScreens = RegisterScreens;
    hooks.makeScene = MakeScene;
}
