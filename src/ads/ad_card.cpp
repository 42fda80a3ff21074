/*
 * Plays a timed card from a single frame counter and tells the ad's listeners what happens to it.
 * Open loads the layout and gives the card its ad; OnFrame then advances the counter, redraws, and
 * runs the show, hold, complete and close steps as their frames come up. The close button can end
 * this sooner, and both paths finish in Close. The shared `current` marks a card as showing until
 * then.
 */
#include "ads/ad_card.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/cover.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

namespace {

const ComponentType<AdCard> kType{"AdCard"};

constexpr const char* kLayout = "Prefabs/UI/AdCard";
constexpr int kBadgeText = 350;
constexpr int kTitleText = 351;
constexpr int kRewardHintText = 352;
constexpr int kBreakHintText = 353;

// OnFrame counts before it compares, so the show is reported on the card's first frame and not
// inside Open.
constexpr int kShowFrame = 1;
/// The game gets a few frames in which to answer the show, as by pausing its music.
constexpr int kHoldFrame = 4;
constexpr int kCompleteFrame = 3 * Time::kFramesPerSecond;
/// Long enough to see the tick.
constexpr int kCloseFrame = kCompleteFrame + Time::kFramesPerSecond / 3;

constexpr float kRayDegreesPerSecond = -20;
constexpr float kSwayDegrees = 4;
constexpr float kSwayRadiansPerSecond = 4;

// The app that the card pretends to advertise.
constexpr std::int64_t kAppBytes = 1 << 20;
const std::string kAppName = "placeholder";
const std::string kAppFile = "placeholder.pkg";

Ref<AdCard> current;

}  // namespace

AdCard* AdCard::Current() {
    return current.Get();
}

bool AdCard::Open(VideoAd ad) {
    SceneObject* object = Instantiate(kLayout);
    if (!object) return false;
    object->KeepAcrossScenes();
    current = object->Require<AdCard>();
    // Reads `ad.rewarded` before the next line moves `ad` away.
    current->hint->text = StrUtils::GetStr(ad.rewarded ? kRewardHintText : kBreakHintText);
    current->ad = std::move(ad);
    return true;
}

void AdCard::Describe(Fields& fields) {
    fields("badge", badge)("title", title)("hint", hint)("countdown", countdown)("progress", progress);
    fields("rays", rays)("emblem", emblem)("tick", tick)("bar", bar)("closeButton", closeButton);
}

void AdCard::OnWake() {
    badge->text = StrUtils::GetStr(kBadgeText);
    title->text = StrUtils::GetStr(kTitleText);
    bar->Require<Button>().onClick.Add([this] { TapBar(); });
    closeButton->Require<Button>().onClick.Add([this] { Close(); });
    Animate();
}

void AdCard::OnFrame() {
    ++frame;
    Animate();
    if (frame == kShowFrame) {
        if (ad.interactionListener) ad.interactionListener->OnAdShow();
        if (ad.downloadListener) ad.downloadListener->OnIdle();
    }
    if (frame == kHoldFrame) Owner().Require<Cover>().holdsGame = true;
    if (frame == kCompleteFrame) Complete();
    if (frame == kCloseFrame) Close();
}

void AdCard::Animate() {
    const float seconds = float(frame) * Time::kStep;
    // Held at zero because the counter runs on past the end while the tick is on view.
    const int framesLeft = std::max(kCompleteFrame - frame, 0);
    // Rounds up, so the count never reads 0 while frames remain. At 60 frames a second, 61 frames
    // left give 120 / 60 = 2, and 60 down to 1 give 1.
    const int secondsLeft = (framesLeft + Time::kFramesPerSecond - 1) / Time::kFramesPerSecond;
    countdown->text = framesLeft > 0 ? std::to_string(secondsLeft) : "";
    tick->SetActive(framesLeft == 0);
    progress->fillAmount = 1 - float(framesLeft) / kCompleteFrame;
    rays->SetLocalEulerAngles({0, 0, kRayDegreesPerSecond * seconds});
    emblem->SetLocalEulerAngles({0, 0, kSwayDegrees * std::sin(kSwayRadiansPerSecond * seconds)});
}

void AdCard::Complete() {
    if (const auto& listener = ad.interactionListener) {
        listener->OnVideoComplete();
        if (ad.rewarded) listener->OnRewardVerify(true, ad.slot.rewardAmount, ad.slot.rewardName);
    }
    if (download == Download::active && ad.downloadListener) {
        // Goes idle before the calls, so that Close does not report a finished download as failed.
        // A paused download gets neither call.
        download = Download::idle;
        ad.downloadListener->OnDownloadFinished(kAppBytes, kAppFile, kAppName);
        ad.downloadListener->OnInstalled(kAppFile, kAppName);
    }
}

void AdCard::Close() {
    // A press before the first frame is ignored, which keeps OnAdShow ahead of OnAdClose.
    if (frame < kShowFrame) return;
    // Cleared before the listeners are told, so Current is already null if one of them shows
    // another ad from OnAdClose.
    current = nullptr;
    Owner().SetActive(false);
    Owner().Destroy();
    if (download == Download::active && ad.downloadListener) {
        ad.downloadListener->OnDownloadFailed(kAppBytes, 0, kAppFile, kAppName);
    }
    if (const auto& listener = ad.interactionListener) {
        // From kCompleteFrame on, the video counts as watched, so closing during the tick is no
        // skip.
        if (!ad.rewarded && frame < kCompleteFrame) listener->OnSkippedVideo();
        listener->OnAdClose();
    }
}

void AdCard::TapBar() {
    if (ad.interactionListener) ad.interactionListener->OnAdVideoBarClick();
    if (!ad.downloadListener) return;
    // Idle and paused both lead to active, so repeated taps alternate between downloading and
    // paused.
    if (download == Download::active) {
        download = Download::paused;
        ad.downloadListener->OnDownloadPaused(kAppBytes, 0, kAppFile, kAppName);
    } else {
        download = Download::active;
        ad.downloadListener->OnDownloadActive(kAppBytes, 0, kAppFile, kAppName);
    }
}
