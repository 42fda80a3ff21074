/*
 * Keeps one ad slot per ad code, with separate maps for rewarded and full-screen ads. Preloading
 * fills them from AdMng's table, and a play call shows an ad only through a slot that was there
 * before it.
 */
#include "ads/example.h"

#include "ads/ad_mng.h"
#include "engine/core/log.h"

void Example::Initialized() {
    AdMng::Ins().RegisterCodes("adCodes");
}

void Example::Preloading() {
    for (const auto& [placement, code] : AdMng::Ins().indexs) {
        placement == AdsIndex::InterstitialAd ? AddFullScreenSlot(code) : AddRewardSlot(code);
    }
}

void Example::PlayMyRewardedAd(const std::string& code, Callback endCallback, const std::string& area) {
    Log::Info("PlayMyRewardedAd:" + code);
    // On a first call endCallback is not handed on.
    if (!AddRewardSlot(code)) rewardDic[code].ShowRewardAd(std::move(endCallback), area);
}

void Example::PlayMyInterstitialAd(const std::string& code, Callback endCallback, const std::string& area) {
    if (!AddFullScreenSlot(code)) fullDic[code].ShowFullScreenVideoAd(std::move(endCallback), area);
}

bool Example::AddRewardSlot(const std::string& code) {
    // try_emplace leaves a present slot untouched, so a repeated code starts no second load.
    const auto [slot, isNew] = rewardDic.try_emplace(code);
    if (isNew) slot->second.LoadRewardAd(code);
    return isNew;
}

bool Example::AddFullScreenSlot(const std::string& code) {
    const auto [slot, isNew] = fullDic.try_emplace(code);
    if (isNew) slot->second.LoadFullScreenVideoAd(code);
    return isNew;
}
