/*
 * Measures the thread time that ConfigManager needs to load its tables, with the game server
 * running in the same process. LoadTables waits for the version data, then reports the first pass,
 * the mean of twenty repeats, and the mean of twenty passes with an enlarged skin table in the
 * cache. The Tables benchmark runs it as a trial in a process of its own and copies the figures
 * into counters.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "data/config/config_manager.h"
#include "data/update_manager.h"
#include "engine/core/files.h"
#include "figures.h"
#include "server/game_server.h"
#include "support/client_rig.h"
#include "trial.h"

// The tables as a start refreshes and loads them, from the game's own server. The figures are the loop's processor
// time for one pass: what the loading screen spends on them.
namespace {

constexpr int kPasses = 20;
constexpr int kCachedSkins = 3000;

std::string Packaged(std::string_view name) {
    return Files::Read(Files::ProgramFolder() / fmt::format("assets/Json/{}.json", name)).value();
}

/// The packaged skins, again and again, each with an id of its own.
std::string ManySkins(int count) {
    const std::string packaged = Packaged("CharacterConfig");
    const std::size_t first = packaged.find("{\"id\"");
    // The row ends at the first closing brace, so a row must not hold a nested object.
    const std::string row = packaged.substr(first, packaged.find('}', first) + 1 - first);
    std::string rows;
    // Keeps the row from its first comma on and puts a new id before it: with id 2, a row {"id":
    // 7,"a": 1} becomes ,{"id": 2,"a": 1}.
    for (int id = 1; id <= count; ++id)
        rows += fmt::format(R"({}{{"id": {}{})", id > 1 ? "," : "", id, row.substr(row.find(',')));
    return fmt::format(R"({{"version": "1", "datas": [{}]}})", rows);
}

// Counts the processor time of the calling thread alone, so waiting and work on other threads stay
// out of the figure.
double Pass(ClientRig& game) {
    bool done = false;
    const Times start = Times::Now();
    ConfigManager::Ins().Init([&] { done = true; });
    if (!game.WaitUntil([&] { return done; })) throw std::runtime_error("the tables did not load");
    return (Times::Now() - start).thread;
}

void LoadTables() {
    ClientRig game;
    const server::GameServer server(
        {.database = Engine::DataFolder() / "server.db", .assets = Files::ProgramFolder() / "assets"});
    ClientRig::UseServer(fmt::format("127.0.0.1:{}", server.Port()));
    UpdateManager::Ins().Update(nullptr);
    if (!game.WaitUntil([] { return UpdateManager::Ins().verData() != nullptr; }))
        throw std::runtime_error("no version");

    // Reported by itself, so that what the first load pays once does not raise the mean below.
    Report("first_tables_thread_ms", Pass(game));
    double cached = 0;
    for (int pass = 0; pass < kPasses; ++pass) cached += Pass(game);
    Report("tables_thread_ms", cached / kPasses);

    const std::string skins = ManySkins(kCachedSkins);
    const auto cache = Engine::DataFolder() / "WebCache/Json/CharacterConfig.json";
    double many = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Written again before each pass, so that nothing a pass does to the file carries over to
        // the next. The write lies outside the span that Pass times.
        Files::Write(cache, skins);
        many += Pass(game);
    }
    Report("tables_3000_skins_thread_ms", many / kPasses);
}
const Trial kTables{"tables", Trial::Display::none, LoadTables};

void Tables(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, value] : kTables.Measure()) state.counters[name] = value;
    }
}
BENCHMARK(Tables)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
