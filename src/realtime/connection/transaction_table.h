#pragma once

#include <map>
#include <mutex>

#include "realtime/connection/client_transaction.h"

namespace Quarn::Rpc::inline Tcp {

/// The calls that wait for a reply, by sequence id. A call can be taken out only once, which is what makes its
/// callback run exactly once.
class TransactionTable {
public:
    using Entry = std::shared_ptr<RpcDuplexClientTransaction>;

    void Add(Entry call);
    /// Null when no such call waits.
    Entry Take(std::int32_t seqid);
    std::vector<Entry> TakeIf(const std::function<bool(const RpcDuplexClientTransaction&)>& wanted);
    std::size_t Count() const;

private:
    mutable std::mutex mutex;
    std::map<std::int32_t, Entry> calls;
};

}  // namespace Quarn::Rpc::inline Tcp
