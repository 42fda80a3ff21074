/*
 * Connects the game's ad slots to the network's listeners. A load hands over a listener that
 * equips the arriving ad with interaction and download listeners and stores it in the slot.
 * Showing the ad then sends its events back through those listeners to the slot's Complete, Closed
 * and Report. Work on the music, the mask and the reward callback is posted with RunOnMainThread,
 * not done inside the event.
 */
#include "ads/csj_slots.h"

#include <fmt/format.h>

#include "ads/example.h"
#include "data/player_manager.h"
#include "engine/core/log.h"
#include "framework/audio_controller.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/ui/view_manager.h"

namespace {

const Size kAcceptedImageSize{1080, 1920};
constexpr int kRewardAmount = 3;
constexpr const char* kNotLoaded = "请先加载广告";

/// At the bus's next pass, after `music`.
void CloseMask(void (AudioController::*music)() = nullptr) {
    // `music` is captured by value because the lambda runs after CloseMask has returned. Left
    // null, as on the error paths, it closes the mask and leaves the music alone.
    RunOnMainThread([music] {
        if (music) std::invoke(music, AudioController::Ins());
        ViewManager::Ins().close(ViewDef::UIMaskView);
    });
}

}  // namespace

class CsjSlot::AppDownloadListener : public IAppDownloadListener {
    using Bytes = std::int64_t;

    void OnIdle() override {}
    void OnDownloadActive(Bytes, Bytes, Name, Name) override { Log::Info("下载中，点击下载区域暂停"); }
    void OnDownloadPaused(Bytes, Bytes, Name, Name) override { Log::Info("下载暂停，点击下载区域继续"); }
    void OnDownloadFailed(Bytes, Bytes, Name, Name) override { Log::Error("下载失败，点击下载区域重新下载"); }
    void OnDownloadFinished(Bytes, Name, Name) override { Log::Info("下载完成，点击下载区域重新下载"); }
    void OnInstalled(Name, Name) override { Log::Info("安装完成，点击下载区域打开"); }
};

// The reward and user fields keep their defaults here; LoadRewardAd fills them in for its own
// kind.
AdSlot CsjSlot::Request() const {
    return {.codeId = adId,
            .supportDeepLink = true,
            .imageAcceptedSize = kAcceptedImageSize,
            .orientation = AdOrientation::horizontal};
}

// Stores the callback and area before reporting, so "pullup" carries the new area. This happens
// even when no ad is loaded, and it replaces what the previous request left.
void CsjSlot::PullUp(Callback action, std::string telemetryArea) {
    endCallback = std::move(action);
    area = std::move(telemetryArea);
    Report("pullup");
}

// The reward is posted at the video's end, not at its close. The flag then tells Closed that
// "complete" has been reported already.
void CsjSlot::Complete() {
    isComplete = true;
    Report("complete");
    RunOnMainThread(endCallback);
}

// A rewarded ad left early adds "quit", while one watched to its end adds nothing here. The flag
// is reset last, ready for the slot's next showing.
void CsjSlot::Closed(const char* earlyStatus) {
    CloseMask(&AudioController::BGMReplay);
    if (!isComplete) Report(earlyStatus);
    isComplete = false;
}

void CsjSlot::Report(const char* status, std::optional<std::string> message) const {
    LocalPlayer().WriteAdv(area, status, std::move(message));
}

class CsjReward::RewardAdInteractionListener : public IAdInteractionListener {
public:
    explicit RewardAdInteractionListener(Ref<CsjReward> example) : example(example) {}

private:
    void OnAdShow() override {
        Log::Info("rewardVideoAd show");
        CloseMask(&AudioController::BGMPause);
    }
    void OnAdVideoBarClick() override { Log::Info("rewardVideoAd bar click"); }
    void OnVideoComplete() override {
        Log::Info("rewardVideoAd complete");
        example->Complete();
    }
    void OnRewardVerify(bool verified, int amount, const std::string& name) override {
        Log::Info(fmt::format("verify:{} amount:{} name:{}", verified ? "True" : "False", amount, name));
    }
    void OnAdClose() override {
        Log::Info("rewardVideoAd close");
        // The reload drops the slot's copy of the ad that is closing. The card still holds its own
        // copy, and with it this listener. `adId` is passed by value, so moving the argument back
        // into `adId` is harmless.
        example->LoadRewardAd(example->adId);
        example->Closed("quit");
    }
    void OnVideoError() override {
        Log::Error("rewardVideoAd error");
        CloseMask();
        // `rewardAd` is not cleared on this path, so the next ShowRewardAd tries the same ad
        // again.
        example->Report("showfail", "rewardVideoAd error ");
    }

    Ref<CsjReward> example;
};

class CsjReward::RewardVideoAdListener : public IRewardVideoAdListener {
public:
    explicit RewardVideoAdListener(Ref<CsjReward> example) : example(example) {}

private:
    void OnError(int code, const std::string& message) override {
        Log::Error("OnRewardError: " + message);
        CloseMask();
        example->isComplete = false;
        example->Report("loadfail ", fmt::format("{}   {}", message, code));
    }
    void OnRewardVideoAdLoad(VideoAd ad) override {
        Log::Info("OnRewardVideoAdLoad");
        // Attached before the ad is stored, since Show copies the ad into the card together with
        // whatever listeners it has by then.
        ad.interactionListener = std::make_shared<RewardAdInteractionListener>(example);
        ad.downloadListener = std::make_shared<AppDownloadListener>();
        example->rewardAd = std::move(ad);
    }
    void OnRewardVideoCached() override { Log::Info("OnRewardVideoCached"); }

    Ref<CsjReward> example;
};

void CsjReward::LoadRewardAd(std::string code) {
    adId = std::move(code);
    if (rewardAd) Log::Error("广告已经加载");
    // Emptied before the request goes out, so a show asked for during the load finds no ad. The
    // reload on close also comes through here with the shown ad still stored, and so logs the
    // message above.
    rewardAd.reset();

    AdSlot slot = Request();
    slot.rewardName = "金币";
    slot.rewardAmount = kRewardAmount;
    slot.userId = "id123";
    slot.mediaExtra = "media_extra";
    Example::Ins().AdNative.LoadRewardVideoAd(std::move(slot), std::make_shared<RewardVideoAdListener>(this));
}

void CsjReward::ShowRewardAd(Callback action, std::string telemetryArea) {
    PullUp(std::move(action), std::move(telemetryArea));
    if (rewardAd) return rewardAd->Show();
    Log::Error(kNotLoaded);
    LoadRewardAd(adId);
}

class CsjFullScreen::FullScreenAdInteractionListener : public IAdInteractionListener {
public:
    explicit FullScreenAdInteractionListener(Ref<CsjFullScreen> example) : example(example) {}

private:
    void OnAdShow() override {
        Log::Info("fullScreenVideoAd show");
        CloseMask(&AudioController::BGMPause);
    }
    void OnAdVideoBarClick() override { Log::Info("fullScreenVideoAd bar click"); }
    void OnVideoComplete() override {
        Log::Info("fullScreenVideoAd complete");
        example->Complete();
    }
    void OnSkippedVideo() override { Log::Info("fullScreenVideoAd OnSkippedVideo"); }
    void OnAdClose() override {
        Log::Info("fullScreenVideoAd close");
        // Passes "complete" as the early status, so a full-screen close reports it even if the
        // video was left early; the callback still runs only from Complete. Unlike the rewarded
        // slot, this one does not load again here.
        example->Closed("complete");
    }
    void OnVideoError() override {
        Log::Info("fullScreenVideoAd OnVideoError");
        example->Report("showfail");
        CloseMask();
    }

    Ref<CsjFullScreen> example;
};

class CsjFullScreen::FullScreenVideoAdListener : public IFullScreenVideoAdListener {
public:
    explicit FullScreenVideoAdListener(Ref<CsjFullScreen> example) : example(example) {}

private:
    void OnError(int /*code*/, const std::string& message) override {
        Log::Error("OnFullScreenError: " + message);
        example->Report("loadfail");
        CloseMask();
    }
    void OnFullScreenVideoAdLoad(VideoAd ad) override {
        Log::Info("OnFullScreenAdLoad");
        ad.interactionListener = std::make_shared<FullScreenAdInteractionListener>(example);
        ad.downloadListener = std::make_shared<AppDownloadListener>();
        example->fullScreenVideoAd = std::move(ad);
    }
    void OnFullScreenVideoCached() override { Log::Info("OnFullScreenVideoCached"); }

    Ref<CsjFullScreen> example;
};

// Leaves a stored ad in place. It is replaced when the new one arrives, and stays if the load
// fails.
void CsjFullScreen::LoadFullScreenVideoAd(std::string code) {
    adId = std::move(code);
    Example::Ins().AdNative.LoadFullScreenVideoAd(Request(), std::make_shared<FullScreenVideoAdListener>(this));
}

void CsjFullScreen::ShowFullScreenVideoAd(Callback action, std::string telemetryArea) {
    PullUp(std::move(action), std::move(telemetryArea));
    // Takes the ad out of the slot, so each loaded ad is used for one request. The local copy ends
    // with this call, while the card keeps its own. The following request finds the slot empty,
    // unless a load has filled it meanwhile, and falls through to the load below.
    if (const auto ad = std::exchange(fullScreenVideoAd, std::nullopt)) return ad->Show();
    Log::Error(kNotLoaded);
    LoadFullScreenVideoAd(adId);
}
