#include "screens/login/log_in_view.h"

#include "data/player_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/app.h"
#include "framework/utils/str_utils.h"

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
    Element("trs_log img_logbg btn_close").As<Button>().onClick.Add([] { APP::Ins().ExitGame(); });
    Element("trs_log btn_tourist").As<Button>().onClick.Add([this] {
        const Callback onLogin = BeginAttempt();
        LocalPlayer().Login(onLogin, kGuestLogin, InThisAttempt([this] { WaitAfresh(); }));
    });
    Element("trs_log btn_facebook").As<Button>().onClick.Add([this] {
        PlayerManager::Ins().FackBookInit(BeginAttempt());
    });
    APP::Ins().OnReUpdate(WhileAlive(*this, [this] { MyUpdate(); }));

    Element("img_logbg txt_log").As<Text>().text = StrUtils::GetStr(kTextTitle);
    Element("btn_facebook txt_facebook").As<Text>().text = StrUtils::GetStr(kTextSocial);
    Element("btn_tourist txt_tourist").As<Text>().text = StrUtils::GetStr(kTextGuest);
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
    return InThisAttempt([this] { LocalPlayer().Inquire(InThisAttempt([this] { ++InitCount; })); });
}

void UILogInView::EndAttempt() {
    ++attempt;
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
