/*
 * Measures how much resident memory the update of a 200 MB resource adds to the process. A local
 * HTTP server offers a manifest and the file it describes, VersionManager runs the update against
 * it, and the wait for completion samples memory as it goes. Server and game live in the same
 * process.
 */
#include <fstream>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <malloc.h>
#include <unistd.h>

#include "data/config/version_manager.h"
#include "engine/core/digest.h"
#include "framework/build_settings.h"
#include "framework/utils/path_utils.h"
#include "support/driver.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kFileBytes = 200 * kMegabyte;

double ResidentMegabytes() {
    std::size_t mapped = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages, hence the
    // factor of getpagesize.
    std::ifstream("/proc/self/statm") >> mapped >> resident;
    return double(resident * getpagesize()) / kMegabyte;
}

/// Offers one large file, which it makes up as it sends it.
class ResourceServer {
public:
    ResourceServer() {
        Md5 md5;
        // 200 MB is exactly 3200 blocks of 64 KB, so the digest covers as many bytes as the
        // provider sends.
        for (std::size_t done = 0; done < kFileBytes; done += block.size()) md5.Add(block);
        ResourceManifest manifest;
        manifest.Add("large", {Md5::Hex(md5.Finish(), "-"), std::to_string(kFileBytes)});
        server.Get("/Android/map", [xml = manifest.Xml()](auto&, auto& reply) { reply.set_content(xml, "text/xml"); });
        server.Get("/Android/large", [this](auto&, httplib::Response& reply) {
            reply.set_content_provider(kFileBytes, "application/octet-stream", [this](auto, auto left, auto& sink) {
                // httplib asks again until the whole length is sent. A call hands over one block
                // at most, and since all bytes are alike, the offset can be ignored.
                return sink.write(block.data(), std::min(left, block.size()));
            });
        });
        // Binding comes before listening, because the settings need the port that the system
        // picks.
        BuildSettings::Override(fmt::format(R"({{"resourceUrl": "http://127.0.0.1:{}/", "resourceManifest": "map"}})",
                                            server.bind_to_any_port("127.0.0.1")));
        listener = std::jthread([this] { server.listen_after_bind(); });
    }
    // Makes listen_after_bind return. The listener is the last member and so the first destroyed,
    // and its join would otherwise wait forever.
    ~ResourceServer() { server.stop(); }

private:
    const std::string block = std::string(64 << 10, 'x');
    httplib::Server server;
    std::jthread listener;
};

/// The target is less than 10 MB of added memory. The figure includes the server's own.
void UpdateLargeResource(benchmark::State& state) {
    std::atomic<bool> done;
    ResourceServer server;
    Driver game;
    malloc_trim(0);  // Or the update could hide in what earlier benchmarks have freed.
    const double before = ResidentMegabytes();
    double peak = before;
    for (auto _ : state) {
        done = false;
        std::filesystem::remove_all(PathUtils::ABPath());
        VersionManager::Ins().Update(1, [&] { done = true; });
        // The peak is sampled whenever WaitUntil asks, so the condition must do its reading before
        // it answers.
        const auto ended = [&] {
            peak = std::max(peak, ResidentMegabytes());
            return done.load();
        };
        if (!game.WaitUntil(ended, 120s)) return state.SkipWithError("The update did not complete");
    }
    state.SetBytesProcessed(std::int64_t(kFileBytes) * state.iterations());
    state.counters["added_MB"] = peak - before;
}
BENCHMARK(UpdateLargeResource)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
