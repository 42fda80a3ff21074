/*
 * Downloads files one after another and resumes what an earlier try left behind. `Download` packs
 * its arguments into a `Job` for a new thread, which first joins the thread before it. The job
 * asks for the length, appends the missing bytes to a `PartialFile`, compares the result with the
 * manifest entry if there is one, and moves it into place. `mutex` guards the stop source and the
 * newest thread; running and waiting jobs hold stop tokens, through which `Close` reaches them.
 */
#include "data/config/my_http.h"

#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "data/config/partial_file.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/net/web_client.h"

namespace {

constexpr std::size_t kPieceBytes = 1024;
constexpr std::chrono::seconds kStallTimeout{30};
constexpr int kWholeFile = 200, kRequestedRange = 206;

std::mutex mutex;
std::stop_source stop;
std::jthread thread;  // The latest download's. It waits for the one before it.

// 512 of 2048 gives 25; a total of 0 gives 0 instead of a division by zero.
float Percent(std::int64_t part, std::int64_t total) {
    return total > 0 ? float(100 * double(part) / double(total)) : 0;
}

std::int64_t AskLength(const std::string& url, std::stop_token cancel) {
    const WebReply reply =
        WebClient::Fetch({.url = url, .method = "HEAD", .stallTimeout = kStallTimeout, .cancel = std::move(cancel)});
    if (!reply.Succeeded()) throw std::runtime_error(reply.Failure());
    if (!reply.contentLength) throw std::runtime_error("The server tells no length");
    return *reply.contentLength;
}

struct Job {
    // Catches what `Fetch` throws, since an exception that left the thread would end the program.
    // A failure after a requested stop is not logged.
    void Run() const {
        try {
            Fetch();
        } catch (const std::exception& error) {
            if (!cancel.stop_requested()) Log::Error(fmt::format("{} DownLoad error:{}", fileName, error.what()));
            return;
        }
        if (endCallback) Guarded(endCallback);
    }

    void Fetch() const {
        PartialFile partial(target);
        const std::int64_t total = AskLength(url, cancel);
        // The manifest keeps the size as text, hence the conversion. A mismatch shows here before
        // any of the body is fetched.
        if (expected && expected->size != std::to_string(total)) {
            throw std::runtime_error(
                fmt::format("The server has {} bytes, the manifest says {}", total, expected->size));
        }
        if (partial.Length() > total) partial.Restart();
        // Runs at most twice. With 600 of 1000 bytes kept, the first round fetches 400; if the
        // whole does not match, everything is dropped and fetched anew. A mismatch in a round that
        // began at 0 throws.
        for (;;) {
            const bool resumed = partial.Length() > 0;
            if (partial.Length() < total) FetchRest(partial, total);
            if (!expected || ManifestEntry::Of(partial.path) == *expected) break;
            // The old beginning may be that of another version, which is worth one more try.
            partial.Restart();
            if (!resumed) throw std::runtime_error("The file is not the one in the manifest");
        }
        Log::Info(fileName + " DownLoad Fnish");
        MyHttp::progress = 100;
        Files::MoveIntoPlace(partial.path, target);
    }

    void FetchRest(PartialFile& partial, std::int64_t total) const {
        WebRequest request{.url = url, .rangeStart = partial.Length(), .stallTimeout = kStallTimeout, .cancel = cancel};
        request.onData = [&, first = true](const WebReply& head, std::string_view bytes) mutable {
            if (head.status != kWholeFile && head.status != kRequestedRange) {
                throw std::runtime_error(fmt::format("The server answered with status {}", head.status));
            }
            // A server that ignores the range answers 200 and sends the file from its first byte,
            // so the kept bytes must go or they would stand twice. Only the first block may do
            // this; later ones continue it.
            if (std::exchange(first, false) && head.status == kWholeFile) partial.Restart();
            if (partial.Length() + std::ssize(bytes) > total) {
                partial.Restart();
                throw std::runtime_error("The server sends more than it announced");
            }
            // A block of 2500 bytes is written as 1024, 1024 and 452, with progress told after
            // each piece and a stop noticed before the next.
            for (std::size_t at = 0; at < bytes.size() && !cancel.stop_requested(); at += kPieceBytes) {
                partial.Append(bytes.substr(at, kPieceBytes));
                MyHttp::progress = Percent(partial.Length(), total);
                if (progressCallback) progressCallback(fileName, MyHttp::progress, partial.Length(), total);
            }
            return !cancel.stop_requested();
        };
        const WebReply reply = WebClient::Fetch(std::move(request));
        // The length decides, not the reply: a failure reported after the last byte does no harm,
        // while a stop halfway throws and ends in `Run`.
        if (partial.Length() < total)
            throw std::runtime_error(reply.Succeeded() ? "The file ends early" : reply.Failure());
    }

    std::string url, target, fileName;
    Callback endCallback;
    MyHttp::ProgressCallback progressCallback;
    std::optional<ManifestEntry> expected;
    std::stop_token cancel;
};

/// Should the last download's callback still start another, that one adds this step anew.
void StopAndJoin() {
    std::unique_lock lock(mutex);
    stop.request_stop();
    // Taken out and joined without the lock, because the job's callback may call `Download`, which
    // needs the same mutex and would otherwise wait forever.
    std::jthread last = std::move(thread);
    lock.unlock();
    last.join();
}

}  // namespace

void MyHttp::Download(std::string url, std::string fileDirectory, std::string fileName, Callback endCallback,
                      ProgressCallback progressCallback, std::optional<ManifestEntry> expected) {
    const std::scoped_lock lock(mutex);
    // Jobs that were stopped keep tokens of the old source, so a fresh one does not revive them.
    if (stop.stop_requested()) stop = {};
    if (!thread.joinable()) Engine::AtShutdown(StopAndJoin);
    // Nothing is put between folder and name, so `fileDirectory` has to end with a separator.
    Job job{std::move(url),         fileDirectory + fileName,    fileName,
            std::move(endCallback), std::move(progressCallback), std::move(expected),
            stop.get_token()};
    // The new thread owns the earlier one. `thread` is empty by the time it is assigned, so the
    // assignment neither stops nor waits for a running download.
    thread = std::jthread([job = std::move(job), earlier = std::move(thread)]() mutable {
        if (earlier.joinable()) earlier.join();
        job.Run();
    });
}

void MyHttp::Close() {
    Log::Info("Close");
    const std::scoped_lock lock(mutex);
    stop.request_stop();
}

bool MyHttp::isStop() {
    const std::scoped_lock lock(mutex);
    return stop.stop_requested();
}

std::int64_t MyHttp::GetLength(const std::string& fileUrl) {
    return AskLength(fileUrl, {});
}

float MyHttp::GetCurrentProgress(const std::string& url, const std::string& fileDirectory,
                                 const std::string& fileName) {
    const std::string bundle = fileName + ".assetbundle";
    if (std::filesystem::exists(fileDirectory + "/" + bundle)) {
        Log::Info("cunzai");
        return 100;
    }
    const std::int64_t length = PartialFile(fileDirectory + "/" + fileName).Length();
    const std::int64_t total = GetLength(url + bundle);
    Log::Info(fmt::format("{}  {}", length, total));
    Log::Info(fmt::to_string(Percent(length, total)));
    return Percent(length, total);
}
