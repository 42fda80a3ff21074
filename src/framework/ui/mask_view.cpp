/*
 * Opens the mask and, when the first parameter is the int 1, arms a timer that closes it.
 */
#include "framework/ui/mask_view.h"

#include "framework/time/timer_manager.h"

namespace {

constexpr int kAutoCloseMs = 3000;

}  // namespace

void UIMaskView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    const int* mode = args.params.empty() ? nullptr : std::any_cast<int>(&args.params.front());
    if (!mode || *mode != 1) return;
    // Reopening restarts the wait, so an earlier timer does not cut it short.
    TimerManager::Ins().KillTimer(TimerID::MaskDown);
    TimerManager::Ins().SetTimer(TimerID::MaskDown, kAutoCloseMs, [this] { onClose(); });
}
