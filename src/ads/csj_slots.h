#pragma once

#include <optional>
#include <string>

#include "ads/ad_network.h"
#include "engine/core/callback.h"
#include "engine/core/ref.h"

/// What the two kinds of slot share. A slot loads and shows the ads of one code, reports each stage as telemetry,
/// and hands the music, the mask and the reward to the event bus.
class CsjSlot : public Referable {
protected:
    class AppDownloadListener;

    ~CsjSlot() = default;

    /// What every request to the network says.
    AdSlot Request() const;
    /// A show has been asked for.
    void PullUp(Callback action, std::string telemetryArea);
    void Complete();
    /// A close before the end is reported with `earlyStatus`.
    void Closed(const char* earlyStatus);
    void Report(const char* status, std::optional<std::string> message = std::nullopt) const;

    std::string adId;
    // Of the last show request.
    Callback endCallback;
    std::string area;
    /// From the video's end to its close.
    bool isComplete = false;
};

/// A rewarded placement. Closing its ad loads the next.
class CsjReward final : public CsjSlot {
public:
    void LoadRewardAd(std::string code);
    /// Without a loaded ad it starts a load, and the request is lost.
    void ShowRewardAd(Callback action, std::string telemetryArea);

private:
    class RewardVideoAdListener;
    class RewardAdInteractionListener;

    std::optional<VideoAd> rewardAd;
};

/// The full-screen placement. After a show the next request only loads, and the one after it shows.
class CsjFullScreen final : public CsjSlot {
public:
    void LoadFullScreenVideoAd(std::string code);
    void ShowFullScreenVideoAd(Callback action, std::string telemetryArea);

private:
    class FullScreenVideoAdListener;
    class FullScreenAdInteractionListener;

    std::optional<VideoAd> fullScreenVideoAd;
};
