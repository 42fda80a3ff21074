#pragma once

#include <string>

#include "ads/ad_mng.h"

/// The overseas network's manager. This build has no SDK for it, so nothing loads or plays. Its application id, its
/// unit ids and its test unit ids are the build settings "adMobIds".
class AdMobManager : public SingletonObject<AdMobManager> {
public:
    static constexpr int kFirstReleaseVersion = 100000;

    void Initialized(int version) {
        isTest = version < kFirstReleaseVersion;
        AdMng::Ins().RegisterCodes("adMobIds");
    }
    void Preloading() {}
    void PlayMyRewardedAd(const std::string& /*adsId*/, Callback /*endCallback*/, const std::string& /*area*/) {}
    void PlayMyInterstitialAd(const std::string& /*adsId*/, Callback /*endCallback*/, const std::string& /*area*/) {}

    bool isTest = false;
};
