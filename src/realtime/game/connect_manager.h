#pragma once

#include <atomic>
#include <shared_mutex>

#include "framework/singleton.h"
#include "realtime/client/duplex_client.h"

/// The game's link to the realtime server: connects over UDP, logs the player in and keeps a heartbeat. It never
/// reconnects.
class ConnectManager : public SingletonObject<ConnectManager> {
public:
    ConnectManager();
    /// Waits for a heartbeat that is under way.
    ~ConnectManager() override;

    /// The first address of a host, which may be written as a web address without a path.
    static std::string getIP(std::string domain);

    /// Only logs while the endpoint setting is empty; throws when it is not "address:port". Main thread only.
    void OnConnection();
    /// A oneway call. A failure is logged.
    void Send(std::string_view interStr, Quarn::Rpc::Arguments args = {});
    /// Starts the heartbeat, unless it is running.
    void Login();
    /// One heartbeat, which blocks for up to its period; or the heartbeat's end, once the app no longer plays.
    void Mytimer_tick();
    /// Tells the main thread of a failed heartbeat. It has nothing to show for one.
    void OpenTips();
    void Close();

    bool Beating() const;

    void OnFrame() override;

    /// How the last heartbeat went.
    std::atomic<bool> isConnected = false;
    std::atomic<int> failuerCount = 0;
    std::string ip;
    int port = 6100;

private:
    /// Lets other threads call the component for as long as it lives.
    struct Lifeline {
        std::shared_mutex mutex;
        std::atomic<bool> cut = false;
    };

    Quarn::Rpc::Workers::Job JobOf(void (ConnectManager::*method)());
    Quarn::Rpc::RpcUdpDuplexClient& Client() const;
    std::optional<Quarn::Rpc::RpcResult> AskForHeartbeat() const;
    void ReportFailure(std::string_view message);

    std::atomic<Quarn::Rpc::RpcUdpDuplexClient*> rpcClient = nullptr;
    std::atomic<std::int32_t> uid = 0;  // The player's, for the heartbeat's threads.
    const std::shared_ptr<Lifeline> lifeline = std::make_shared<Lifeline>();
    mutable std::mutex timerMutex;
    std::optional<Quarn::Rpc::ThreadTimer> Mytimer;
};
