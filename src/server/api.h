#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "server/catalog.h"
#include "server/game_server.h"
#include "server/http_listener.h"
#include "server/store.h"

namespace server {

/// Takes a request through its signature check, its route and its transaction, and wraps the outcome in the
/// reply envelope. Refusals have status 200, the only one whose body the client reads.
class Api {
public:
    /// `onDamage` hears, on the thread of the call, why a call found the database damaged or failed by its disk.
    Api(const Catalog& catalog, Store& store, WallClock clock, std::function<void(const DamagedFile&)> onDamage);

    /// Safe on any thread; calls take turns.
    Response Answer(const Request& request);

private:
    const Catalog& catalog;
    Store& store;
    WallClock clock;
    std::function<void(const DamagedFile&)> onDamage;
    std::mutex turn;
};

}  // namespace server
