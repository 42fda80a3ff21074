#pragma once

#include <map>
#include <optional>
#include <stop_token>

#include "realtime/client/rpc_proxy.h"

/// A text as a wire struct.
struct RpcString : Quarn::Rpc::RpcSerializable {
    static void Describe(Quarn::Rpc::RpcProperties& properties);
    std::string ToString() const { return Str; }

    std::string Str;
};

/// The console test program, `zelvane-rpc-console`. All of it prints to standard output. Its loops run until their
/// `state` asks them to stop, which by default is never.
namespace Program {

using Quarn::Rpc::RpcResult;

/// `ConcurrentTest` and `syncTest` need it set.
inline std::optional<Quarn::Rpc::RpcProxy> proxy;

/// Has the test server reverse a text over UDP, and then stays to serve its calls.
void Main(std::stop_token state = {});
void Error(Quarn::Rpc::RpcConnection& conn);
void ResultTest(const RpcResult& result);

/// Print a result as an `RpcString`, an integer, an array of texts, an array of integer arrays, and a boolean.
void test(const RpcResult& result);
void test1(const RpcResult& result);
void test2(const RpcResult& result);
void test3(const RpcResult& result);
void test4(const RpcResult& result);

/// Sends an array of arrays ten times a second. The codec refuses those, so its first call throws.
void ConcurrentTest(std::stop_token state = {});
/// Has a text reversed and then reversed back, with waiting calls.
void syncTest(std::stop_token state = {});
/// Prints the table again and again.
void testMap(const std::map<std::string, Quarn::Rpc::Value>& connsStubs, std::stop_token state = {});

}  // namespace Program
