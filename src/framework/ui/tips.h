#pragma once

#include <string>

#include "engine/core/callback.h"

/// The kinds of the common prompt. Only `Text` and `Normal` show anything.
enum class TipsType { Text, Login, Normal, AdBuyProp };

// The numbers are text ids; every action may be empty.

/// One button.
struct TextTips {
    static constexpr int kTextOk = 33;

    int strWords = 0;
    int strAtten = kTextOk;
    Callback entAction;
    Callback cleAction;
};

/// Confirm and cancel.
struct NormalTips {
    static constexpr int kTextConfirm = 25;
    static constexpr int kTextCancel = 26;

    int strWords = 0;
    int strDete = kTextConfirm;
    int strCancel = kTextCancel;
    Callback entAction;
    Callback cleAction;
};

struct AdBuyPropTips {
    std::string text;
    Callback entAction, cleAction;
};

struct LoginTips {
    Callback fbAction, guestAction, tweetAction;
};

struct MedalTips {
    std::string icon, name;
};

struct FriendTips {
    std::string name, icon, title;
    Callback entAction, cleAction;
};

/// Opens the common prompt, or replaces what it shows.
void ShowPrompt(TextTips tips);
void ShowPrompt(NormalTips tips);
