/*
 * Chains the social hooks: initialise, ask for the profile, go through the social login only if
 * that request falls through, then pass control to `Player.Login`.
 */
#include "data/player_manager.h"

#include "data/records/json_record.h"
#include "data/records/social.h"
#include "engine/core/log.h"
#include "framework/hooks.h"
#include "framework/ui/view_manager.h"

void PlayerManager::FackBookInit(Callback action) {
    const auto got = [this, action](const std::string& profile) {
        // An empty profile still reaches Login, without an update; an unreadable one returns
        // first, so `action` is not handed on.
        if (!profile.empty()) {
            const auto info = ReadJson<FBUserInfo>(profile);
            if (!info) return Log::Error("The social profile cannot be read");
            Player.UpdateData(*info);
        }
        Player.Login(action, 0);
    };
    const auto giveUp = [] { ViewManager::Ins().close(ViewDef::UILogInView); };
    const auto signInFirst = [=] { hooks.socialLogin([=] { hooks.socialProfile(got, giveUp); }); };

    hooks.socialInit([=, this] {
        IsFaceBook = true;
        hooks.socialProfile(got, signInFirst);
    });
}
