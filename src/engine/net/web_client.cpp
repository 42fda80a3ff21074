/*
 * Carries exchanges over libcurl's multi interface, side by side on one worker thread or singly on
 * the caller's. `Send` builds the transfer on the calling thread and queues it; the worker's loop
 * moves it into its `Batch`, which advances it and runs the completion. `Fetch` drives a `Batch`
 * of its own in the same way. Both kinds watch `giveUpAt`, which `Close` sets and `Open` clears.
 */
#include "engine/net/web_client.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include <arpa/inet.h>

#include "engine/core/log.h"
#include "engine/net/web_transfer.h"

namespace {

using RealClock = std::chrono::steady_clock;
using Completion = std::function<void(WebReply)>;

constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr auto kNever = RealClock::time_point::max();
/// How soon a cancellation or the end of the drain is noticed.
constexpr int kBusyWaitMs = 20;
constexpr int kIdleWaitMs = 60'000;
constexpr const char* kClosed = "The game is quitting";

/// When whatever is still under way is failed.
std::atomic<RealClock::time_point> giveUpAt = kNever;
std::atomic<int> inFlight;

struct Exchange {
    std::unique_ptr<WebTransfer> transfer;
    Completion done;  ///< Does not throw.
};

/// Completes at once a request that cannot be made.
std::optional<Exchange> Prepare(WebRequest request, const Completion& done) {
    // Copied out of the handler because the exception ends there, while `done` is called after it.
    std::string failure;
    try {
        return Exchange{std::make_unique<WebTransfer>(std::move(request)), done};
    } catch (const std::exception& error) {
        failure = error.what();
    }
    done({.error = failure});
    return std::nullopt;
}

/// The exchanges that one thread carries on side by side.
class Batch {
public:
    Batch() = default;
    Batch(const Batch&) = delete;
    // `Run` and `Fetch` leave their loops once the list is empty, so no transfer is still attached
    // here.
    ~Batch() { curl_multi_cleanup(multi); }

    bool Empty() const { return exchanges.empty(); }

    void Add(Exchange exchange) {
        curl_multi_add_handle(multi, exchange.transfer->Handle());
        exchanges.push_back(std::move(exchange));
    }

    /// Does what can be done without waiting, completions included.
    void Advance() {
        int count = 0;
        curl_multi_perform(multi, &count);
        // Removing a handle invalidates its message, so the result is read for `Finish` before
        // `Complete` runs.
        while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
            const auto ended = std::ranges::find(exchanges, message->easy_handle,
                                                 [](const Exchange& each) { return each.transfer->Handle(); });
            Complete(ended, ended->transfer->Finish(message->data.result));
        }
        // Looked at after the finished ones, so an exchange that ended in this pass gives its real
        // reply even when it was cancelled too.
        const bool closed = RealClock::now() >= giveUpAt.load();
        for (auto next = exchanges.begin(); next != exchanges.end();) {
            // `Complete` erases the element, so the loop steps past it first; the other iterators
            // of a list stay valid.
            const auto each = next++;
            if (closed || each->transfer->Cancelled()) Complete(each, {.error = closed ? kClosed : "Cancelled"});
        }
    }

    // A stop token or the deadline does not interrupt the poll, hence the short wait while
    // something runs. An idle thread can sleep long, as new work and closing both call `Wake`. A
    // wake that comes just before the poll is not lost: the poll then returns at once.
    void Wait() { curl_multi_poll(multi, nullptr, 0, Empty() ? kIdleWaitMs : kBusyWaitMs, nullptr); }
    /// Any thread may end the wait.
    void Wake() { curl_multi_wakeup(multi); }

private:
    // The completion is moved out because erasing destroys the exchange and its transfer. It runs
    // last, when the batch no longer knows the exchange.
    void Complete(std::list<Exchange>::iterator exchange, WebReply reply) {
        curl_multi_remove_handle(multi, exchange->transfer->Handle());
        const Completion done = std::move(exchange->done);
        exchanges.erase(exchange);
        done(std::move(reply));
    }

    CURLM* const multi = curl_multi_init();
    std::list<Exchange> exchanges;
};

/// The client's thread, which starts with the first request.
class Worker {
public:
    ~Worker() { Close(); }

    /// False, and the exchange untouched, once closed.
    bool Take(Exchange& exchange) {
        const std::scoped_lock lock(mutex);
        if (closed) return false;
        waiting.push_back(std::move(exchange));
        // The thread uses `batch` without the lock. That works because it is set before the thread
        // starts and reset after the join. After `Close` and `Open` it is null again, so the next
        // request starts a new thread.
        if (!batch) {
            batch = std::make_unique<Batch>();
            thread = std::thread(&Worker::Run, this);
        }
        batch->Wake();
        return true;
    }

    void Open() {
        const std::scoped_lock lock(mutex);
        closed = false;
        giveUpAt = kNever;
    }

    void Close() {
        std::unique_lock lock(mutex);
        // A second call, such as the destructor's after an explicit one, ends here.
        if (std::exchange(closed, true)) return;
        giveUpAt = RealClock::now() + kDrainTime;
        if (batch) {
            batch->Wake();
            // `Run` takes the mutex on each round, so joining with it held would never end.
            lock.unlock();
            thread.join();
            lock.lock();
            batch.reset();
        }
    }

private:
    void Run() {
        for (;; batch->Wait()) {
            std::unique_lock lock(mutex);
            for (Exchange& exchange : std::exchange(waiting, {})) batch->Add(std::move(exchange));
            // Read under the same lock that empties the queue: once this is true `Take` refuses,
            // so an empty batch means that nothing can follow.
            const bool last = closed;
            // Completions run inside `Advance` and may call `Send`, which locks this mutex.
            lock.unlock();
            batch->Advance();
            if (last && batch->Empty()) return;
        }
    }

    std::mutex mutex;
    std::vector<Exchange> waiting;
    bool closed = false;
    std::unique_ptr<Batch> batch;
    std::thread thread;
};

Worker worker;

}  // namespace

void WebClient::Send(WebRequest request, Completion done) {
    // Counted before anything can complete, since `Prepare` may run the completion inside this
    // call.
    ++inFlight;
    const Completion counted = [done = std::move(done)](WebReply reply) {
        Guarded([&] { done(std::move(reply)); });
        --inFlight;
    };
    auto exchange = Prepare(std::move(request), counted);
    // Without an exchange `Prepare` has already completed the request. A refusal is completed
    // here, which keeps it to one call on either path.
    if (exchange && !worker.Take(*exchange)) counted({.error = kClosed});
}

int WebClient::InFlight() {
    return inFlight;
}

WebReply WebClient::Fetch(WebRequest request) {
    WebReply result;
    // `result` can be captured by reference because the loop below does not end before the
    // exchange has completed.
    if (auto exchange = Prepare(std::move(request), [&](WebReply reply) { result = std::move(reply); })) {
        Batch batch;
        batch.Add(std::move(*exchange));
        for (batch.Advance(); !batch.Empty(); batch.Advance()) batch.Wait();
    }
    return result;
}

bool WebClient::IsLocal(const std::string& url) {
    const std::string host = WebTransfer::HostOf(url);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    // libcurl keeps the brackets around an IPv6 host.
    return host == "localhost" || host == "[::1]";
}

void WebClient::Open() {
    worker.Open();
}

void WebClient::Close() {
    worker.Close();
}
