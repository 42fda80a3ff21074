/*
 * Turns a placement into the network's code for it and passes the request to the manager that the
 * server choice selects. RegisterCodes fills `indexs`, which has to happen before a play request
 * can get through. A placement without a code, or a server choice without a network, ends the
 * request silently and `endCallback` is not run.
 */
#include "ads/ad_mng.h"

#include <fmt/format.h>

#include "ads/ad_mob_manager.h"
#include "ads/example.h"
#include "framework/app.h"
#include "framework/build_settings.h"

namespace {

/// In the order of `AdsIndex`.
constexpr const char* kPlacementNames[] = {"MainAddHp", "MainAddGold", "ShopFreeSkin", "ShopFreeSmear",
                                           "Rebirth",   "Help",        "HpNotEnough",  "InterstitialAd"};

/// Calls `use` with the manager of the network that goes with the server choice, when there is one.
void WithNetwork(const auto& use) {
    // `use` is a generic lambda compiled for both managers, so whatever it calls must exist on
    // each.
    if (APP::Ins().httpAddress == HttpServerAddress::domesticFormal) use(Example::Ins());
    if (APP::Ins().httpAddress == HttpServerAddress::abroadFormal) use(AdMobManager::Ins());
}

}  // namespace

void AdMng::Initialized(int version) {
    if (APP::Ins().httpAddress == HttpServerAddress::domesticFormal) Example::Ins().Initialized();
    if (APP::Ins().httpAddress == HttpServerAddress::abroadFormal) AdMobManager::Ins().Initialized(version);
}

void AdMng::Preloading() {
    WithNetwork([](auto& network) { network.Preloading(); });
}

void AdMng::PlayRewardedAd(AdsIndex adsId, Callback endCallback, const std::string& area,
                           const Callback& /*immediate*/) {
    // Checked first because `indexs[adsId]` would insert an empty code for an unknown placement.
    if (!indexs.contains(adsId)) return;
    WithNetwork([&](auto& network) { network.PlayMyRewardedAd(indexs[adsId], endCallback, area); });
}

void AdMng::PlayInterstitialAd(AdsIndex adsId, Callback endCallback, const std::string& area,
                               const Callback& /*immediate*/) {
    if (!indexs.contains(adsId)) return;
    WithNetwork([&](auto& network) { network.PlayMyInterstitialAd(indexs[adsId], endCallback, area); });
}

void AdMng::RegisterCodes(std::string_view settingsGroup) {
    for (int index = 0; const char* name : kPlacementNames) {
        // The position in the array becomes the enum value: "MainAddGold" is at 1, so with the
        // group "adMobIds" its code comes from "adMobIds.MainAddGold".
        const auto placement = AdsIndex(index++);
        const std::string code = BuildSettings::Text(fmt::format("{}.{}", settingsGroup, name));
        if (!code.empty()) indexs.try_emplace(placement, code);
    }
}
