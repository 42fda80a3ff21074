#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/callback.h"

/// The seam between the game and a social network's SDK. This build has no SDK: what would reach it does nothing and
/// runs none of its actions.
class FaceBookManager {
public:
    using OnFBLoginFaild = Callback;
    using OnFBShareLinkSucced = Callback;
    using OnFBShareLinkFaild = Callback;
    using OnGotFBFriendInGame = std::function<void(const std::string& json)>;
    using OnGotFBMyInfo = std::function<void(const std::string& json)>;
    using OnGetFBInfoFaild = Callback;
    using OnFBInvitedSucceed = Callback;

    static void Init(Callback /*ready*/) {}
    static void LoginResult(Callback /*done*/) {}
    static void GetMyInfo(OnGotFBMyInfo /*got*/, OnGetFBInfoFaild /*failed*/) {}
    /// Throws `std::logic_error`.
    static void GetMyInfo(std::function<void(const std::string&)> action, const std::any& state);
    static void Invite() {}
    static void FBGetAPPLinkUrl() {}

    /// Signs in with the social account first, unless that has begun.
    static void Share();
    /// Holds the game's time while the SDK hides the game.
    static void OnHideEngine(bool shown);

    static inline std::string appLinkUrl;
};
