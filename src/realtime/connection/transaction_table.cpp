#include "realtime/connection/transaction_table.h"

namespace Quarn::Rpc::inline Tcp {

void TransactionTable::Add(Entry call) {
    const std::int32_t seqid = call->Request().SeqId;
    std::scoped_lock lock{mutex};
    if (!calls.try_emplace(seqid, std::move(call)).second) {
        throw DuplicateKeyError("A call with seqid " + std::to_string(seqid) + " is still waiting");
    }
}

TransactionTable::Entry TransactionTable::Take(std::int32_t seqid) {
    std::scoped_lock lock{mutex};
    auto node = calls.extract(seqid);
    return node ? std::move(node.mapped()) : nullptr;
}

std::vector<TransactionTable::Entry> TransactionTable::TakeIf(
    const std::function<bool(const RpcDuplexClientTransaction&)>& wanted) {
    std::vector<Entry> taken;
    std::scoped_lock lock{mutex};
    std::erase_if(calls, [&](const auto& entry) {
        if (!wanted(*entry.second)) return false;
        taken.push_back(entry.second);
        return true;
    });
    return taken;
}

std::size_t TransactionTable::Count() const {
    std::scoped_lock lock{mutex};
    return calls.size();
}

}  // namespace Quarn::Rpc::inline Tcp
