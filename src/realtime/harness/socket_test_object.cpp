/*
 * Draws a column of buttons that connect the plain socket client and send it three sample
 * requests. While registered with ProtoManager, Response receives the replies of the three
 * protocols and logs the fields of the TEST_A one. OnDisable takes the same delegates out again,
 * so that none is left pointing at the object.
 */
#include "realtime/harness/socket_test_object.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/scene/fields.h"
#include "engine/ui/gui.h"
#include "realtime/game/realtime_settings.h"
#include "realtime/socket/socket_helper.h"

namespace {

const ComponentType<test> kType{"test"};

// Registration and removal both walk this list, so a protocol added here is covered by both.
constexpr std::int32_t kProtocols[] = {NetProtocols::ENTRY_GAME, NetProtocols::TEST_A, NetProtocols::TEST_B};
constexpr double kScreenShare = 0.3;
constexpr int kButtonLeft = 150, kButtonTop = 10, kButtonPitch = 45;
const Vec2 kButtonSize{100, 40};

}  // namespace

void test::OnWake() {
    for (const auto protocol : kProtocols) {
        ProtoManager::Instance().AddRespDelegate(protocol, responseDelegate::Of<&test::Response>(*this));
    }
    // The casts drop the fraction: a screen of 1366 by 768 becomes 409 by 230.
    Screen::Resize({int(kScreenShare * Screen::Width()), int(kScreenShare * Screen::Height())});
}

void test::OnDisable() {
    for (const auto protocol : kProtocols) {
        ProtoManager::Instance().DelRespDelegate(protocol, responseDelegate::Of<&test::Response>(*this));
    }
}

void test::OnGui() {
    // Has to start over on each call, or the column would move further down every time the buttons
    // are drawn.
    high = kButtonTop;
    if (NextButton("connect")) {
        const RealtimeSettings settings = RealtimeSettings::Read();
        const Ref<SocketHelper> helper = SocketHelper::GetInstance();
        helper->Connect(settings.testHost, settings.socketTestPort, ConnectCallBack, nullptr);
    }
    if (NextButton("Entry Game")) std::make_shared<EntryGameReq>(123)->Send();
    // The second number does not fit into 32 bits and the text ends in a character outside ASCII,
    // so this also exercises long integers and text encoding.
    if (NextButton("sendA")) std::make_shared<TestAReq>(1, 9999999999999, "123abcd的")->Send();
    if (NextButton("sendB")) std::make_shared<TestBReq>()->Send();
}

bool test::NextButton(std::string label) {
    // The tops are at 10, 55, 100 and 145 pixels; with a height of 40 that leaves a gap of 5. The
    // order of the NextButton calls sets the order on screen.
    const Rect place = Rect::At(Vec2(kButtonLeft, high), kButtonSize);
    high += kButtonPitch;
    return Gui::Button(place, std::move(label));
}

void test::Response(const Resp& r) {
    Log::Info(fmt::format(" receive server msg : {}", r.GetProtocol()));
    Log::Info(std::to_string(NetProtocols::TEST_A));
    if (r.GetProtocol() != NetProtocols::TEST_A) return;
    // The reference cast throws std::bad_cast if a response with this protocol number is of
    // another class.
    const auto& resp = dynamic_cast<const TestAResp&>(r);
    Log::Info(fmt::format("int : {}", resp.testint));
    Log::Info(fmt::format("long : {}", resp.testlong));
    Log::Info("string : " + resp.teststring);
}

void test::ConnectCallBack() {
    Log::Info("Connect success!");
}
