/*
 * Imitates an ad network with coroutines that wait a frame before they call a listener. A load
 * delivers a VideoAd, whose Show opens an AdCard that takes over the reporting.
 */
#include "ads/ad_network.h"

#include "ads/ad_card.h"
#include "framework/coroutiner.h"

namespace {

// The two member pointers let one routine serve both listener types. Parameters are taken by value
// because the coroutine outlives its caller.
template <class Listener>
Routine Load(VideoAd ad, std::shared_ptr<Listener> listener, void (Listener::*loaded)(VideoAd),
             void (Listener::*cached)()) {
    co_await Wait::NextFrame();
    // Read after the wait, so the flag's value at that moment decides. An error ends the routine
    // without a load or caching call.
    if (AdFaults::failToLoad) co_return listener->OnError(AdFaults::kNoAdCode, AdFaults::kNoAdMessage);
    std::invoke(loaded, listener, ad);
    co_await Wait::NextFrame();
    std::invoke(cached, listener);
}

Routine ReportPlayError(std::shared_ptr<IAdInteractionListener> listener) {
    co_await Wait::NextFrame();
    if (listener) listener->OnVideoError();
}

}  // namespace

void VideoAd::Show() const {
    if (AdCard::Current()) return;
    // The card gets a copy of this ad.
    if (AdFaults::failToPlay || !AdCard::Open(*this)) Coroutiner::Start(ReportPlayError(interactionListener));
}

void AdLoader::LoadRewardVideoAd(AdSlot slot, std::shared_ptr<IRewardVideoAdListener> listener) {
    Coroutiner::Start(Load({.slot = std::move(slot), .rewarded = true}, std::move(listener),
                           &IRewardVideoAdListener::OnRewardVideoAdLoad, &IRewardVideoAdListener::OnRewardVideoCached));
}

void AdLoader::LoadFullScreenVideoAd(AdSlot slot, std::shared_ptr<IFullScreenVideoAdListener> listener) {
    Coroutiner::Start(Load({.slot = std::move(slot)}, std::move(listener),
                           &IFullScreenVideoAdListener::OnFullScreenVideoAdLoad,
                           &IFullScreenVideoAdListener::OnFullScreenVideoCached));
}
