#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "server/game_server.h"
#include "server/rules.h"
#include "server/store.h"
#include "support/api_client.h"
#include "support/temp_folder.h"

// Calls are timed from the client's side, connection included. The target for each is 10 ms.
namespace {

constexpr int kAccounts = 10'000;
constexpr int kLevels = 60;

server::Options OptionsIn(const TempFolder& folder) {
    return {.database = folder.Path() / "game.db", .assets = ProgramFolder() / "assets"};
}

/// Accounts of which the first has played every level and the others up to nine, and as many reports as are kept.
void Fill(const std::filesystem::path& database, int accounts, std::size_t reportBytes) {
    server::Store store(database);
    server::Transaction transaction = store.Begin();
    for (int i = 0; i < accounts; ++i) {
        const server::Account stored = *store.Load(store.CreateAccount(fmt::to_string(i), {}));
        server::Account account = stored;
        // In order, since only a level that the one before has opened can be settled.
        for (int level = 1; level <= (i == 0 ? kLevels : i % 10); ++level) {
            account.Settle(level, {true, i % 3 == 0, i % 7 == 0}, 20, {});
        }
        store.Save(account, stored);
    }
    for (int i = 0; i < server::rules::kReportsKept; ++i) store.AddReport("/info", std::string(reportBytes, 'x'), {});
    transaction.Commit();
}

/// A server with 10,000 accounts.
class BusyServer {
public:
    BusyServer() { Fill(options.database, kAccounts, 0); }

    const ApiClient& Client() const { return client; }

private:
    TempFolder folder;
    server::Options options = OptionsIn(folder);
    server::GameServer gameServer{options};
    ApiClient client{gameServer.Port(), options.assets};
};

void RequireSuccess(benchmark::State& state, const ApiClient::Reply& reply) {
    if (!reply.body.starts_with(R"({"code":1,)")) state.SkipWithError(("refused: " + reply.body).c_str());
}

/// Losses, because each one changes the record and so must reach the disk.
void ServerSettlement(benchmark::State& state) {
    const BusyServer server;
    const std::string loss = R"({"playerId":1,"stars":0,"level":7,"condition":"[0,0,0]","times":"35.2"})";
    for (auto _ : state) RequireSuccess(state, server.Client().Post("/player/settle", loss));
}
BENCHMARK(ServerSettlement)->Iterations(500)->UseRealTime()->Unit(benchmark::kMillisecond);

void ServerBoard(benchmark::State& state) {
    const BusyServer server;
    for (auto _ : state) RequireSuccess(state, server.Client().Get("/rank/get"));
}
BENCHMARK(ServerBoard)->Iterations(500)->UseRealTime()->Unit(benchmark::kMillisecond);

/// What the server adds to the game's first start and to its quit, with a new database each time.
void ServerStartAndStop(benchmark::State& state) {
    for (auto _ : state) {
        const TempFolder folder;
        const server::GameServer gameServer(OptionsIn(folder));
    }
}
BENCHMARK(ServerStartAndStop)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The same on a saved game, whose every page the server reads at its start: one player with telemetry of a typical
/// size (0), and 10,000 players with reports of the largest size (1).
void ServerStartOnSavedGame(benchmark::State& state) {
    const bool isLarge = state.range(0) == 1;
    const TempFolder folder;
    const server::Options options = OptionsIn(folder);
    Fill(options.database, isLarge ? kAccounts : 1, isLarge ? server::rules::kMaxReportBytes : 150);
    for (auto _ : state) const server::GameServer gameServer(options);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(options.database)) / 1e6;
}
BENCHMARK(ServerStartOnSavedGame)->Arg(0)->Arg(1)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
