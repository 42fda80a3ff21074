/*
 * Tries the RPC client from a console. Main connects over UDP, asks the test server to reverse a
 * text and then idles, so that the connection can go on serving calls. The result handlers decode
 * a reply as one type each and print it through Print. The loops below them run until their stop
 * token is triggered, and two of them need proxy to be set first.
 */
#include "realtime/harness/program.h"

#include <condition_variable>
#include <cstdio>

#include <fmt/format.h>

#include "realtime/client/duplex_client.h"
#include "realtime/game/my_callback.h"
#include "realtime/game/realtime_settings.h"

using namespace std::chrono_literals;
using Quarn::Rpc::Value;

namespace {

using Grid = std::vector<std::vector<std::int32_t>>;

constexpr std::string_view kReverseString = "TestService1.reverseString";

void Print(const Value& line) {
    fmt::print("{}\n", line.ToString());
    std::fflush(stdout);  // The program is ended from outside, without a last flush.
}

void Sleep(std::chrono::milliseconds time, const std::stop_token& state) {
    std::mutex mutex;
    std::unique_lock lock{mutex};
    // The predicate is always false and nothing notifies the condition variable, so the wait ends
    // when the time is up or a stop is requested. A default token never requests one.
    std::condition_variable_any{}.wait_for(lock, state, time, [] { return false; });
}

}  // namespace

void RpcString::Describe(Quarn::Rpc::RpcProperties& properties) {
    properties.Add(&RpcString::Str, Quarn::Rpc::RpcPropertyAttribute{1});
}

void Program::Main(std::stop_token state) {
    const RealtimeSettings settings = RealtimeSettings::Read();
    auto& client = Quarn::Rpc::RpcUdpDuplexClient::Instance();
    // Registered before connecting, so that a call from the server finds its handler from the
    // start.
    client.Callback(std::make_shared<MyCallback>());
    const bool connected = client.Connect(settings.testHost, settings.consolePort);
    client.OnDisconnection(Error);
    Print(connected);
    client.Invoke(kReverseString, ResultTest, {RpcString{.Str = "123456"}});
    Sleep(1000ms, state);
    while (!state.stop_requested()) Sleep(130'000ms, state);
}

void Program::Error(Quarn::Rpc::RpcConnection&) {
    Print("disconnection!!!");
}

void Program::ResultTest(const RpcResult& result) {
    // GetValue throws when the reply does not hold an RpcString. Catching it here prints the
    // reason and keeps it out of the client's callback code.
    try {
        Print("invoke....");
        Print(result.GetValue<RpcString>().Str);
    } catch (const std::exception& failure) {
        Print(std::string{"eeeee::"} + failure.what());
    }
}

void Program::test(const RpcResult& result) {
    Print(result.GetValue<RpcString>());
}

void Program::test1(const RpcResult& result) {
    Print(result.GetValue<std::int32_t>());
}

void Program::test2(const RpcResult& result) {
    for (const std::string& text : result.GetValue<std::vector<std::string>>()) Print(text);
}

void Program::test3(const RpcResult& result) {
    // Each row becomes one line with a blank after every number: {{1, 2}, {3, 4}} prints "1 2 "
    // and "3 4 ".
    for (const auto& row : result.GetValue<Grid>()) {
        std::string line;
        for (const std::int32_t number : row) line += fmt::format("{} ", number);
        Print(line);
    }
}

void Program::test4(const RpcResult& result) {
    Print(result.GetValue<bool>());
}

void Program::ConcurrentTest(std::stop_token state) {
    while (!state.stop_requested()) {
        // value() throws std::bad_optional_access while proxy is unset.
        proxy.value().Invoke("TestService1.multiArray", test3, {Grid{{1, 2}, {3, 4}}});
        Sleep(100ms, state);
    }
}

void Program::syncTest(std::stop_token state) {
    // Prints and returns the reversed text, so that calls can be nested: "test" comes back as
    // "tset", and the outer call turns that into "test" again. A stop request is noticed only
    // after both calls.
    const auto reverse = [](const RpcString& text) {
        const auto reversed = proxy.value().InvokeSync(kReverseString, {text}).GetValue<RpcString>();
        Print(reversed.Str);
        return reversed;
    };
    while (!state.stop_requested()) reverse(reverse({.Str = "test"}));
}

void Program::testMap(const std::map<std::string, Value>& connsStubs, std::stop_token state) {
    while (!state.stop_requested()) {
        // The loop runs over a copy, which lives until the loop ends. There is no pause between
        // passes, so an empty map keeps the thread busy until the stop.
        for (const auto& [key, value] : std::map(connsStubs)) Print(key + "=" + value.ToString());
    }
}
