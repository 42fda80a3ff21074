#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "realtime/base/socket.h"
#include "realtime/socket/data_holder.h"
#include "realtime/socket/messages.h"

/// The client of the plain socket protocol, which has nothing to do with the RPC library's. It receives on a thread
/// of its own; each frame of the game delivers at most one message and sends at most one.
class SocketHelper : public Component {
public:
    using ConnectCallback = Callback;

    ~SocketHelper() override;

    /// The one that woke last, while it lives.
    static SocketHelper* GetInstance();

    /// Blocks for up to five seconds, and then runs one of the callbacks. `serverIp` is an IP address literal.
    void Connect(const std::string& serverIp, int serverPort, ConnectCallback connectCallback,
                 ConnectCallback connectFailedCallback);
    bool isConnect() const { return socket && socket->Connected(); }
    /// The queues keep what they hold.
    void Closed();

    /// Queues a request. Any thread may.
    void SendMessage(std::shared_ptr<const Request> req);
    /// Sends the oldest request, blocking for up to five seconds. Without a connection it stays queued.
    void Send();

    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ConnectedCallback(bool connected);
    void SendCallback();
    void ReceiveSorket(Quarn::Rpc::Socket& connection);

    template <class T>
    std::optional<T> Dequeue(std::deque<T>& queue);

    ConnectCallback connectDelegate;
    ConnectCallback connectFailedDelegate;

    std::mutex queueMutex;
    std::deque<Quarn::Rpc::Bytes> dataQueue;
    std::deque<std::shared_ptr<const Request>> sendDataQueue;

    std::unique_ptr<Quarn::Rpc::Socket> socket;  // Outlives the receive thread.
    std::atomic<bool> isStopReceive = true;
    DataHolder mDataHolder;  // The receive thread's.
    std::thread receiveThread;
};
