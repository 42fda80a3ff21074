/*
 * Sets up the realtime connection from the endpoint setting and then keeps checking it with a
 * heartbeat. OnConnection picks the client, registers the callbacks, connects, sends the login and
 * posts Login to a worker, which starts the timer. Worker threads enter the object through JobOf,
 * whose lifeline keeps them out once destruction has begun. They read the player's id from the
 * atomic uid, which the main thread refreshes in OnFrame.
 */
#include "realtime/game/connect_manager.h"

#include <fmt/format.h>

#include "data/player_manager.h"
#include "engine/core/log.h"
#include "framework/app.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/utils/logger.h"
#include "realtime/game/my_callback.h"
#include "realtime/game/pk_server_const.h"
#include "realtime/game/realtime_settings.h"

using Quarn::Rpc::FailureText;

namespace {

constexpr std::chrono::milliseconds kHeartbeatPeriod{2000};

}  // namespace

ConnectManager::ConnectManager() : ip(RealtimeSettings::Read().defaultIp) {}

ConnectManager::~ConnectManager() {
    // The flag goes up before the lock is taken, so a job that has not yet passed its check does
    // nothing, and the lock then waits for those already inside.
    lifeline->cut = true;
    const std::scoped_lock lastCallDone{lifeline->mutex};
}

std::string ConnectManager::getIP(std::string domain) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        // Each scheme is erased wherever it occurs, until none is left. A port or path stays in
        // the text that is resolved.
        for (std::size_t at; (at = domain.find(scheme)) != domain.npos;) domain.erase(at, scheme.size());
    }
    return Quarn::Rpc::IpEndpoint::Resolve(domain);
}

void ConnectManager::OnConnection() {
    uid = LocalPlayer().Uid;
    const std::string endpoint = RealtimeSettings::Read().rpcEndpoint;
    if (endpoint.empty()) {
        Log::Error("UpdateManager.Ins.verData.data.rpcEndpoint is NullorEmpty!");
        return APP::SendLog(fmt::format("rpcEndpoint is NullorEmpty :{}", uid.load()), APP::LogType::Error);
    }
    const std::size_t colon = endpoint.find(':');
    // Without this check colon + 1 would wrap round to 0 and the whole text would be parsed as the
    // port.
    if (colon == endpoint.npos) throw Quarn::Rpc::FormatError("The realtime endpoint has no port: " + endpoint);
    const std::string rest = endpoint.substr(colon + 1);
    ip = endpoint.substr(0, colon);
    // Text after a second colon is ignored: "host:6100:x" gives the port 6100.
    port = Quarn::Rpc::ParseText<std::int32_t>(rest.substr(0, rest.find(':')));
    Logger::LogUI(fmt::format("pkServer :ip:{} , port:{}", ip, port));

    EventMgrHelper::Ins().Init();  // The library's threads will push events.
    // Client() throws while this pointer is null, so it has to be set before the calls below.
    rpcClient = &Quarn::Rpc::RpcUdpDuplexClient::Instance();
    Client().Callback(std::make_shared<MyCallback>());
    Client().Connect(ip, port);
    Send(PkServerConst::Login, {uid.load()});
    Quarn::Rpc::Workers::Post(JobOf(&ConnectManager::Login));
}

void ConnectManager::Send(std::string_view interStr, Quarn::Rpc::Arguments args) {
    try {
        Client().Service(interStr, std::move(args));
    } catch (...) {
        Log::Error("Send:" + FailureText());
        APP::SendLog("Send:" + FailureText(), APP::LogType::Log);
    }
}

void ConnectManager::Login() {
    const std::scoped_lock lock{timerMutex};
    // Under the lock, a second Login finds the timer and leaves it alone.
    if (!Mytimer) Mytimer.emplace(kHeartbeatPeriod, JobOf(&ConnectManager::Mytimer_tick), kHeartbeatPeriod);
}

void ConnectManager::Mytimer_tick() {
    if (!APP::Ins().isPlaying) {
        // The lock is held just for the reset, not during the blocking call below, so Login and
        // Beating need not wait for a reply.
        const std::scoped_lock lock{timerMutex};
        return Mytimer.reset();
    }
    Log::Info("Mytimer_tick");
    const auto result = AskForHeartbeat();
    if (!result) return ReportFailure("rs==null Connection failuer!");
    std::int64_t value = 0;
    try {
        value = result->GetValue<std::int64_t>();
    } catch (const std::exception&) {
        return;  // The next heartbeat will tell.
    }
    Log::Error(fmt::format(" result!{}", value));
    // A reply of 1 marks the link as connected; 0 or a negative number counts as a failure, just
    // like no reply.
    if (value <= 0) return ReportFailure("Connection failuer!");
    isConnected = true;
    failuerCount = 0;
    Log::Info("Connection success!");
}

std::optional<Quarn::Rpc::RpcResult> ConnectManager::AskForHeartbeat() const {
    try {
        return Client().InvokeSync(PkServerConst::Heartbeat, {uid.load()}, kHeartbeatPeriod.count());
    } catch (...) {
        Log::Info("Mytimer_tick：" + FailureText());
        return std::nullopt;
    }
}

void ConnectManager::ReportFailure(std::string_view message) {
    isConnected = false;
    Log::Error(message);
    OpenTips();
}

void ConnectManager::OpenTips() {
    RunOnMainThread([] {});
}

void ConnectManager::Close() {
    // The exchange lets one caller have the pointer, so a repeated Close does nothing and a later
    // Send logs the exception from Client().
    if (auto* client = rpcClient.exchange(nullptr)) client->Close();
}

bool ConnectManager::Beating() const {
    const std::scoped_lock lock{timerMutex};
    return Mytimer.has_value();
}

void ConnectManager::OnFrame() {
    uid = LocalPlayer().Uid;
}

Quarn::Rpc::Workers::Job ConnectManager::JobOf(void (ConnectManager::*method)()) {
    // The job holds its own share of the lifeline, so the mutex and the flag still exist if it
    // runs after the object is gone. The shared lock lets several jobs run side by side.
    return [this, method, lifeline = lifeline] {
        const std::shared_lock lock{lifeline->mutex};
        if (!lifeline->cut) (this->*method)();
    };
}

Quarn::Rpc::RpcUdpDuplexClient& ConnectManager::Client() const {
    // Loaded once, so that a Close on another thread cannot turn the pointer null between the
    // check and the return.
    auto* client = rpcClient.load();
    if (!client) throw Quarn::Rpc::NullReferenceError("There is no realtime connection");
    return *client;
}
