#pragma once

#include <memory>
#include <mutex>

#include "data/records/version.h"
#include "engine/core/callback.h"
#include "framework/singleton.h"

/// Asks the game server which versions it expects, and keeps the answer.
class UpdateManager : public BaseClass<UpdateManager> {
public:
    /// Runs `action` on the main thread after a reply with code 1, which always has its `data`. Asks again every three
    /// seconds while there is no usable reply; any other code ends it.
    void Update(Callback action);

    /// The last usable reply, whatever its code; null before the first. Any thread may ask, as for the next two.
    std::shared_ptr<const VersionReceive> verData() const;
    /// Its `isLogInfo`, or 0.
    int LogSwitch() const;
    /// Whether the server wants telemetry and crash reports.
    bool ReportsWanted() const { return LogSwitch() == 1; }

    /// How often it has asked again. Main thread only.
    int reConTimes = 0;

private:
    mutable std::mutex mutex;
    std::shared_ptr<const VersionReceive> lastReply;
};
