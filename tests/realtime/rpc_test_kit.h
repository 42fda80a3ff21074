#pragma once

#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "realtime/base/rpc_log.h"
#include "realtime/message/rpc_response.h"
#include "support/loopback_peer.h"

/// Waits, for up to half a minute, until another thread has made `condition` true.
inline bool Soon(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
}

/// Matches a function that throws an `Error` with exactly this message.
template <class Error = Quarn::Rpc::RpcError>
auto FailsWith(const std::string& message) {
    return testing::ThrowsMessage<Error>(testing::StrEq(message));
}

/// Takes the library's log lines, with where each was going.
class RpcLines {
public:
    RpcLines() {
        Quarn::Rpc::RedirectLog([kept = kept](Quarn::Rpc::LogTo place, const std::string& line) {
            std::scoped_lock lock{kept->mutex};
            kept->lines.emplace_back(place, line);
        });
    }
    RpcLines(const RpcLines&) = delete;
    ~RpcLines() { Quarn::Rpc::RedirectLog({}); }

    /// How many lines to `place` hold `text`.
    int Count(Quarn::Rpc::LogTo place, std::string_view text) const {
        std::scoped_lock lock{kept->mutex};
        return std::ranges::count_if(kept->lines, [&](const auto& line) {
            return line.first == place && line.second.find(text) != std::string::npos;
        });
    }
    bool Await(Quarn::Rpc::LogTo place, std::string_view text, int times = 1) const {
        return Soon([&] { return Count(place, text) >= times; });
    }

private:
    struct Kept {
        std::mutex mutex;
        std::vector<std::pair<Quarn::Rpc::LogTo, std::string>> lines;
    };
    const std::shared_ptr<Kept> kept = std::make_shared<Kept>();
};

/// Catches the result of one call.
class Answer {
public:
    Quarn::Rpc::RpcCallback Callback() const {
        return [promise = promise](const Quarn::Rpc::RpcResult& result) { promise->set_value(result); };
    }
    bool Arrived(std::chrono::seconds patience = {}) const {
        return future.wait_for(patience) == std::future_status::ready;
    }
    /// Waits for it.
    template <class T = std::int32_t>
    T Get() const {
        if (!Arrived(std::chrono::seconds{30})) throw std::logic_error("The callback never ran");
        return future.get().GetValue<T>();
    }

private:
    std::shared_ptr<std::promise<Quarn::Rpc::RpcResult>> promise =
        std::make_shared<std::promise<Quarn::Rpc::RpcResult>>();
    std::shared_future<Quarn::Rpc::RpcResult> future = promise->get_future();
};

/// The body of a reply that carries an int32.
inline std::string IntReply(std::int32_t value) {
    return fmt::format("08 00 00 {:08X} 00", static_cast<std::uint32_t>(value));
}
