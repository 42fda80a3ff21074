#pragma once

#include <atomic>

#include "realtime/connection/transaction.h"

namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex {

/// A call of this side, from its frame to its callback. Whoever takes it out of its `TransactionTable` completes it.
class RpcDuplexClientTransaction : public RpcDuplexTransaction,
                                   public std::enable_shared_from_this<RpcDuplexClientTransaction> {
public:
    RpcDuplexClientTransaction(RpcRequest request, RpcCallback callback, std::shared_ptr<TProtocol> proto);

    void SendRequest() override;
    /// These complete the call on the pool.
    void RecResponse(RpcBody body) override;
    void RecResponse(RpcResponse response) override;
    void Fail(std::exception_ptr failure);

    void SendResponse(const RpcResponse*) override { Refuse(); }
    void RecRequest(RpcBody) override { Refuse(); }
    void RecRequest(RpcRequest) override { Refuse(); }

    const RpcRequest& Request() const { return request; }
    bool SentOn(const TProtocol& protocol) const { return proto.get() == &protocol; }
    /// In Unix milliseconds.
    std::int64_t StartTime() const { return startTime; }
    void UpdateTime();

    RpcCallback Callback;  ///< May be empty.
    std::shared_ptr<RpcResponse> Response;

private:
    [[noreturn]] static void Refuse();
    void InvokeCallback();

    const std::shared_ptr<TProtocol> proto;
    const RpcRequest request;
    std::atomic<std::int64_t> startTime;
};

}  // namespace Quarn::Rpc::inline Tcp::inline Client::inline Duplex
