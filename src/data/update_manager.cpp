/*
 * Fetches the version record over HTTP, asks again by timer until a usable reply comes, and
 * publishes it as an immutable snapshot whose pointer readers copy under a mutex.
 */
#include "data/update_manager.h"

#include "data/http/http.h"
#include "data/http/http_const.h"
#include "data/http/read_reply.h"
#include "framework/events/event_mgr_helper.h"
#include "framework/time/timer_manager.h"

namespace {

constexpr int kRetryMs = 3000;

}  // namespace

void UpdateManager::Update(Callback action) {
    ClientCore::HTTP::Ins().HttpAsyncGet(HTTPConst::getversion, [this, action](const std::optional<std::string>& text) {
        const auto reply = text && !text->empty() ? ReadReply<VersionReceive>("version:", text) : std::nullopt;
        // A success without data counts as no reply and is retried; a reply with another code is
        // stored but runs no action.
        if (!reply || (reply->Succeeded() && !reply->data)) {
            TimerManager::Ins().SetOnceTimer(kRetryMs, [this, action] {
                ++reConTimes;
                Update(action);
            });
            return;
        }
        {
            // The block frees the lock before the action is handed over, since the action may call
            // verData() and one thread cannot take this mutex twice.
            const std::scoped_lock lock(mutex);
            lastReply = std::make_shared<const VersionReceive>(*reply);
        }
        if (reply->Succeeded()) RunOnMainThread(action);
    });
}

std::shared_ptr<const VersionReceive> UpdateManager::verData() const {
    const std::scoped_lock lock(mutex);
    return lastReply;
}

int UpdateManager::LogSwitch() const {
    const auto reply = verData();
    return reply && reply->data ? reply->data->isLogInfo : 0;
}
