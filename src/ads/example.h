#pragma once

#include <map>
#include <string>

#include "ads/csj_slots.h"
#include "framework/singleton.h"

/// The domestic network's manager: one slot for each code of the build settings "adCodes".
class Example : public SingletonObject<Example> {
public:
    void Initialized();
    /// Loads an ad for each code that has no slot yet.
    void Preloading();

    /// For a code without a slot these only make one and load its ad.
    void PlayMyRewardedAd(const std::string& code, Callback endCallback, const std::string& area);
    void PlayMyInterstitialAd(const std::string& code, Callback endCallback, const std::string& area);

    AdLoader AdNative;

private:
    /// False when the code has its slot already.
    bool AddRewardSlot(const std::string& code);
    bool AddFullScreenSlot(const std::string& code);

    std::map<std::string, CsjReward> rewardDic;
    std::map<std::string, CsjFullScreen> fullDic;
};
