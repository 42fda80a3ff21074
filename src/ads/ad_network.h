#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

// What the game needs of an ad network's SDK, and the stand-in that a desktop has for one: its "video" is a card of
// three seconds. Every listener is called on the main thread, never inside the call that asked.

enum class AdOrientation { horizontal, vertical };

/// What is asked of the network.
struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    Size imageAcceptedSize;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userId;
    std::string mediaExtra;
    AdOrientation orientation = AdOrientation::horizontal;
};

/// Follows the playing of an ad. Watched to its end: show, complete, the reward's verdict, close. Left early: show,
/// skipped (a full-screen ad only), close. One that cannot play gives the error alone.
class IAdInteractionListener {
public:
    virtual ~IAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnRewardVerify(bool /*verified*/, int /*amount*/, const std::string& /*name*/) {}
    virtual void OnSkippedVideo() {}
    virtual void OnAdClose() = 0;
    virtual void OnVideoError() = 0;
};

/// Follows the download of the advertised app. Sizes are bytes.
class IAppDownloadListener {
public:
    using Name = const std::string&;

    virtual ~IAppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(std::int64_t total, std::int64_t current, Name file, Name app) = 0;
    virtual void OnDownloadPaused(std::int64_t total, std::int64_t current, Name file, Name app) = 0;
    virtual void OnDownloadFailed(std::int64_t total, std::int64_t current, Name file, Name app) = 0;
    virtual void OnDownloadFinished(std::int64_t total, Name file, Name app) = 0;
    virtual void OnInstalled(Name file, Name app) = 0;
};

/// A loaded ad. It may be dropped while it shows.
struct VideoAd {
    /// Covers the window and holds the game until it closes. Does nothing while another ad shows.
    void Show() const;

    AdSlot slot;
    bool rewarded = false;
    std::shared_ptr<IAdInteractionListener> interactionListener;
    std::shared_ptr<IAppDownloadListener> downloadListener;
};

/// Hears the error, or else the load and then the caching. An express ad is one that the network lays out itself.
class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(VideoAd ad) = 0;
    virtual void OnExpressRewardVideoAdLoad(VideoAd /*ad*/) {}
    virtual void OnRewardVideoCached() = 0;
};

class IFullScreenVideoAdListener {
public:
    virtual ~IFullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(VideoAd ad) = 0;
    virtual void OnExpressFullScreenVideoAdLoad(VideoAd /*ad*/) {}
    virtual void OnFullScreenVideoCached() = 0;
};

class AdLoader {
public:
    void LoadRewardVideoAd(AdSlot slot, std::shared_ptr<IRewardVideoAdListener> listener);
    void LoadFullScreenVideoAd(AdSlot slot, std::shared_ptr<IFullScreenVideoAdListener> listener);
};

/// The ways in which a test can make the stand-in fail.
struct AdFaults {
    static constexpr int kNoAdCode = 204;
    static constexpr const char* kNoAdMessage = "no ad available";

    static inline bool failToLoad = false;
    static inline bool failToPlay = false;
};
