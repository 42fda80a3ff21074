/*
 * Wires the server together: the listener hands each request to the Api, which works on the
 * catalog and the store, and damage to the database is reported as one line of text.
 */
#include "server/game_server.h"

#include <fmt/format.h>

#include "server/api.h"
#include "server/catalog.h"
#include "server/http_listener.h"
#include "server/store.h"

namespace server {

struct GameServer::Parts {
    explicit Parts(const Options& options)
        : catalog(options.assets),
          store(options.database),
          api(catalog, store, options.clock ? options.clock : &std::chrono::system_clock::now,
              [file = options.database, onDamage = options.onDamage](const DamagedFile& damage) {
                  // The file and the callback are copied into the lambda, as it can run long after
                  // the constructor's options are gone.
                  const std::string line =
                      damage.isDiskFault
                          ? fmt::format("The database {} cannot be used: {}", file.string(), damage.what())
                          : fmt::format("The database {} is damaged: {}", file.string(), damage.what());
                  onDamage ? onDamage(line) : fmt::print(stderr, "{}\n", line);
              }),
          listener(options.port, [this](const Request& request) { return api.Answer(request); }) {}

    // Members are built in this order, so the Api is ready before the listener starts to take
    // requests.
    Catalog catalog;
    Store store;
    Api api;
    HttpListener listener;  // Last, so that its threads end before what they use.
};

GameServer::GameServer(const Options& options) : parts(std::make_unique<Parts>(options)) {}

GameServer::~GameServer() = default;

int GameServer::Port() const {
    return parts->listener.Port();
}

}  // namespace server
