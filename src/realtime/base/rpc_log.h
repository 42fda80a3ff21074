#pragma once

#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>

namespace Quarn::Rpc {

/// Where a line of the library's log goes.
enum class LogTo {
    Info,         ///< The engine's log.
    Error,        ///< The engine's log, as an error.
    View,         ///< The in-game log view.
    RemoteInfo,   ///< The game server, when it has asked for info lines.
    RemoteError,  ///< The game server.
};

/// Both may be called from any thread.
void RpcLog(LogTo place, const std::string& line, std::source_location origin = std::source_location::current());
void RpcLog(std::initializer_list<LogTo> places, const std::string& line,
            std::source_location origin = std::source_location::current());

/// Sends the library's lines to `sink` in place of the game's logs; an empty one restores those. The sink is called
/// on several threads at once.
using LogSink = std::function<void(LogTo, const std::string&)>;
void RedirectLog(LogSink sink);

}  // namespace Quarn::Rpc
