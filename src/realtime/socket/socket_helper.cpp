/*
 * Runs a TCP client across two threads that meet at two queues under one mutex. The receive thread
 * cuts the incoming stream into bodies and queues them; OnFrame takes one out, has ProtoManager
 * decode it, and then sends one queued request. Connect starts the receive thread, and Closed
 * stops and joins it.
 */
#include "realtime/socket/socket_helper.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "realtime/base/errors.h"
#include "realtime/socket/proto_manager.h"

using Quarn::Rpc::Bytes;
using Quarn::Rpc::FailureText;
using Quarn::Rpc::Socket;

namespace {

const ComponentType<SocketHelper> kType{"SocketHelper"};

constexpr Socket::Timeout kTimeout{5000};
constexpr int kReadSize = 4096;

std::atomic<SocketHelper*> socketHelper;

/// Unlike the server's frames, ours start with a four-byte length that counts itself.
Bytes FrameOf(const Request& request) {
    // The payload is written first because its length is needed for the header. A payload of 4
    // bytes gives a frame of 8, and 8 is the length sent.
    DataStream payload{true};
    request.Serialize(payload);
    Bytes frame(sizeof(std::uint32_t) + payload.Length());
    DataStream writer{frame, true};
    writer.WriteInt32(static_cast<std::uint32_t>(frame.size()));
    writer.WriteRaw(payload.ToByteArray());
    return frame;
}

/// Runs `step`; false when it runs out of time.
bool InTime(const Callback& step) {
    try {
        step();
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::timed_out) return false;
        throw;
    }
    return true;
}

}  // namespace

// The thread must be joined here, since destroying a joinable std::thread ends the program.
// Calling Closed again after OnDestroy does no harm.
SocketHelper::~SocketHelper() {
    Closed();  // One that never woke gets no OnDestroy.
}

SocketHelper* SocketHelper::GetInstance() {
    return socketHelper;
}

void SocketHelper::OnWake() {
    socketHelper = this;
}

void SocketHelper::OnDestroy() {
    // If another helper has woken since, it stays the current one.
    if (socketHelper == this) socketHelper = nullptr;
    Closed();
}

void SocketHelper::OnFrame() {
    if (auto body = Dequeue(dataQueue)) ProtoManager::Instance().TryDeserialize(std::move(*body));
    // The lock is released before Send, whose Dequeue takes the same non-recursive mutex. With
    // nothing queued, Send is skipped, and so is its closing of a lost connection.
    std::unique_lock lock{queueMutex};
    if (sendDataQueue.empty()) return;
    lock.unlock();
    Send();
}

void SocketHelper::Connect(const std::string& serverIp, int serverPort, ConnectCallback connectCallback,
                           ConnectCallback connectFailedCallback) {
    // Joins the previous receive thread before the socket and the callbacks are replaced.
    Closed();
    connectDelegate = std::move(connectCallback);
    connectFailedDelegate = std::move(connectFailedCallback);
    const auto server = Quarn::Rpc::IpEndpoint::Parse(serverIp, serverPort);
    socket = std::make_unique<Socket>(Socket::Kind::Tcp);
    socket->SetSendTimeout(kTimeout);

    // A refusal throws before the assignment, so this stays true and the receive thread starts,
    // logs the failure and ends. Only a timeout makes it false, and then no thread is started.
    bool finished = true;
    try {
        finished = InTime([&] { socket->Connect(server, kTimeout); });
    } catch (const std::system_error&) {
        // Refused. The receive thread says so.
    }
    const bool connected = isConnect();  // Asked now: the receive thread may soon see the server hang up.
    if (finished) {
        isStopReceive = false;
        // The reference is bound on this thread, so the receive thread never touches the
        // unique_ptr itself.
        receiveThread = std::thread{[this, &connection = *socket] { ReceiveSorket(connection); }};
    } else {
        Closed();
    }
    ConnectedCallback(connected);
    // Still in time for the first message, because the receive thread only queues bodies and
    // OnFrame decodes them. Repeating it on each connect merely overwrites the same entries.
    RegisterResp::RegisterAll();
}

void SocketHelper::ConnectedCallback(bool connected) {
    // A copy, because the callback may connect again.
    if (const ConnectCallback callback = connected ? connectDelegate : connectFailedDelegate) Guarded(callback);
}

// The order matters: closing the socket gets the thread out of a blocked read, where it does not
// look at the flag, and the socket is freed only after the join because the thread holds a
// reference to it.
void SocketHelper::Closed() {
    isStopReceive = true;
    if (socket) socket->Close();
    if (receiveThread.joinable()) receiveThread.join();
    socket.reset();
}

void SocketHelper::SendMessage(std::shared_ptr<const Request> req) {
    std::scoped_lock lock{queueMutex};
    sendDataQueue.push_back(std::move(req));
}

void SocketHelper::Send() {
    // Checked before Dequeue, because a request that has been taken out is not put back when its
    // write fails.
    if (!isConnect()) return Closed();
    const auto request = Dequeue(sendDataQueue);
    if (!request) return;
    try {
        if (InTime([&] { socket->Write(FrameOf(**request)); })) {
            SendCallback();
        } else {
            // A write that timed out may have sent part of a frame, after which the server could
            // not find the start of the next.
            Closed();
        }
    } catch (...) {
        Log::Info("send error : " + FailureText());
    }
}

void SocketHelper::SendCallback() {
    Log::Info("send success");
}

void SocketHelper::ReceiveSorket(Socket& connection) {
    // Drops any partial frame left by the previous connection.
    mDataHolder.Reset();
    std::array<std::uint8_t, kReadSize> buffer;
    try {
        while (!isStopReceive) {
            if (!connection.Connected()) {
                Log::Info("Failed to clientSocket server.");
                break;
            }
            const int count = connection.Read(buffer);
            if (count <= 0) break;
            mDataHolder.PushData(buffer, count);
            // One read may complete several frames or none; an unfinished one waits in the holder
            // for more bytes. The lock is taken per body and is not held during the blocking read.
            for (; mDataHolder.IsFinished(); mDataHolder.RemoveFromHead()) {
                std::scoped_lock lock{queueMutex};
                dataQueue.push_back(std::move(mDataHolder.mRecvData));
            }
        }
    } catch (...) {
        // Nothing may escape, since an exception that leaves a thread's function ends the program.
        Log::Info("Failed to clientSocket error." + FailureText());
    }
    connection.Close();
}

template <class T>
std::optional<T> SocketHelper::Dequeue(std::deque<T>& queue) {
    std::scoped_lock lock{queueMutex};
    if (queue.empty()) return std::nullopt;
    T oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}
