#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "framework/singleton.h"

/// The places in the game that have an ad.
enum class AdsIndex { MainAddHp, MainAddGold, ShopFreeSkin, ShopFreeSmear, Rebirth, Help, HpNotEnough, InterstitialAd };

/// Plays video ads by placement, from the network that goes with the server choice. Only the domestic production
/// choice has one that works. Main thread only.
class AdMng : public BaseClass<AdMng> {
public:
    void Initialized(int version);
    void Preloading();

    /// `endCallback` runs only when the video has been watched to its end. An ad that is not loaded yet is loaded and
    /// not shown. `area` names the place in telemetry. `immediate` is for a network that grants without a video; none
    /// does, so it is never run.
    void PlayRewardedAd(AdsIndex adsId, Callback endCallback, const std::string& area,
                        const Callback& immediate = nullptr);
    void PlayInterstitialAd(AdsIndex adsId, Callback endCallback, const std::string& area,
                            const Callback& immediate = nullptr);

    /// Takes each placement's code from the build setting of its name in the group. A placement keeps its first code.
    void RegisterCodes(std::string_view settingsGroup);

    /// The network's code for each placement.
    std::map<AdsIndex, std::string> indexs;
};
