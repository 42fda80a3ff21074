#include "screens/login/log_in_view.h"

#include "data/player_manager.h"
#include "engine/ui/text.h"
#include "framework/app.h"

namespace {

constexpr int kTextTitle = 100;
constexpr int kTextSocial = 12;
constexpr int kTextGuest = 14;

constexpr int kGuestLogin = 0;
constexpr int kInquiries = 3;
/// Longer than the pause after a refusal and the time-out of the next try together.
constexpr int kPatienceMs = 9500;

}  // namespace

void UILogInView::initUI() {
    BaseEuiView::initUI();
    txt_failed = Element("trs_log txt_failed");
    OnClick("trs_log img_logbg btn_close", [] { APP::Ins().ExitGame(); });
    OnClick("trs_log btn_tourist", [this] {
        const Callback onLogin = BeginAttempt();
        LocalPlayer().Login(onLogin, kGuestLogin, InThisAttempt([this] { WaitAfresh(); }));
    });
    OnClick("trs_log btn_facebook", [this] { PlayerManager::Ins().FackBookInit(BeginAttempt()); });
    APP::Ins().OnReUpdate(WhileAlive(*this, [this] { MyUpdate(); }));

    SetCaption("img_logbg txt_log", kTextTitle);
    SetCaption("btn_facebook txt_facebook", kTextSocial);
    SetCaption("btn_tourist txt_tourist", kTextGuest);
}

void UILogInView::MyUpdate() {
    if (InitCount != kInquiries) return;
    EndAttempt();
    APP::Ins().StartGame();
}

Callback UILogInView::BeginAttempt() {
    EndAttempt();
    onClose();
    txt_failed->SetActive(false);
    WaitAfresh();
    // Each answer that comes gives the server time for the next.
    return InThisAttempt([this] {
        WaitAfresh();
        LocalPlayer().Inquire(InThisAttempt([this] {
            WaitAfresh();
            ++InitCount;
        }));
    });
}

void UILogInView::EndAttempt() {
    ++attempt;
    // Its login ends with it, so that nothing goes on behind the failure line.
    LocalPlayer().EndLogin();
    InitCount = 0;
    TimerManager::Ins().KillTimer(giveUp);
}

void UILogInView::WaitAfresh() {
    const auto comeBack = [this] {
        EndAttempt();
        txt_failed->SetActive(true);
        ViewManager::Ins().open(_key);
    };
    TimerManager::Ins().KillTimer(giveUp);
    giveUp = TimerManager::Ins().SetOnceTimer(kPatienceMs, comeBack)->EventID;
}

Callback UILogInView::InThisAttempt(Callback action) {
    return [this, begun = attempt, action = std::move(action)] {
        if (attempt == begun) action();
    };
}
