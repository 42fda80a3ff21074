/*
 * Hands each line to the installed sink, or without one to the log that its `LogTo` names. Given
 * several places, it does so once for each.
 */
#include "realtime/base/rpc_log.h"

#include <memory>

#include "engine/core/log.h"
#include "framework/app.h"
#include "framework/utils/logger.h"
#include "realtime/base/synced.h"

namespace Quarn::Rpc {
namespace {

Synced<std::shared_ptr<const LogSink>> redirection;

}  // namespace

void RpcLog(LogTo place, const std::string& line, std::source_location origin) {
    // The copied pointer keeps the sink alive for this call even if another thread replaces it,
    // and no lock is held while the sink runs.
    if (const auto sink = redirection.Get()) return (*sink)(place, line);
    switch (place) {
        case LogTo::Info: return Log::Info(line, origin);
        case LogTo::Error: return Log::Error(line, origin);
        case LogTo::View: return Logger::LogUI(line);
        case LogTo::RemoteInfo: return APP::SendLog(line, APP::LogType::Log);
        case LogTo::RemoteError: return APP::SendLog(line, APP::LogType::Error);
    }
}

void RpcLog(std::initializer_list<LogTo> places, const std::string& line, std::source_location origin) {
    for (const LogTo place : places) RpcLog(place, line, origin);
}

void RedirectLog(LogSink sink) {
    // An empty function is stored as null, which is what `RpcLog` tests for.
    redirection.Set(sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr);
}

}  // namespace Quarn::Rpc
