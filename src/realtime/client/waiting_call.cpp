/*
 * Turns a callback call into a blocking one: the callback fills a shared slot, and the caller
 * sleeps until it is filled or time runs out.
 */
#include "realtime/client/waiting_call.h"

#include <chrono>
#include <condition_variable>

#include "realtime/base/workers.h"

namespace Quarn::Rpc {
namespace {

struct Slot {
    std::mutex mutex;
    std::condition_variable filled;
    std::optional<RpcResult> result;
};

}  // namespace

std::optional<RpcResult> InvokeAndWait(RpcConnection& connection, std::string_view serviceMethodName, Arguments args,
                                       int millisecondTimeout) {
    const auto slot = std::make_shared<Slot>();  // Shared, because the call may outlive the wait.
    const auto fill = [slot](const RpcResult& result) {
        {
            std::scoped_lock lock{slot->mutex};
            // Written under the mutex, so that the waiter cannot find the slot empty and then miss
            // the notification.
            slot->result = result;
        }
        slot->filled.notify_one();
    };
    connection.Invoke(serviceMethodName, fill, std::move(args));

    const Workers::WaitScope waiting;
    const auto isFilled = [&slot] { return slot->result.has_value(); };
    std::unique_lock lock{slot->mutex};
    if (millisecondTimeout > 0) {
        // The predicate is tested before sleeping, so a reply that came before the wait began is
        // found at once.
        slot->filled.wait_for(lock, std::chrono::milliseconds{millisecondTimeout}, isFilled);
    } else {
        slot->filled.wait(lock, isFilled);
    }
    return slot->result;
}

}  // namespace Quarn::Rpc
