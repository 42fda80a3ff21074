#pragma once

#include "server/catalog.h"
#include "server/http_listener.h"
#include "server/records.h"
#include "server/store.h"

namespace server {

/// What a route works with. The signature has been checked and a transaction is open.
struct Call {
    const Request& request;
    const Catalog& catalog;
    Store& store;
    Time now;
};

/// Returns the reply's `data`, or throws a Refusal.
using Route = Json (*)(const Call&);

/// Null when no route has the request's method and path.
Route FindRoute(const Request& request);

}  // namespace server
