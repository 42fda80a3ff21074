#include <atomic>
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include "server/game_server.h"

int main(int argc, char** argv) {
    server::Options options;
    CLI::App app{"Zelvane's game server, for this machine only. Runs until it is interrupted."};
    app.add_option("--port", options.port, "The port to listen on; 0 takes a free one")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", options.database, "The database; created when missing")->required()->type_name("FILE");
    CLI11_PARSE(app, argc, argv);

    // Blocked before the server's threads start and inherit the mask, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // A damaged database ends the server as it would end its start, in place of failing every call.
    std::atomic<bool> isDamaged = false;
    options.onDamage = [&isDamaged](const std::string& line) {
        if (isDamaged.exchange(true)) return;
        fmt::print(stderr, "{}\n", line);
        kill(getpid(), SIGTERM);
    };

    try {
        options.assets = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
        const server::GameServer gameServer(options);
        fmt::print("Listening on 127.0.0.1:{}\n", gameServer.Port());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        return isDamaged ? 1 : 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
