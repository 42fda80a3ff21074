#pragma once

#include <functional>
#include <string>

#include "engine/net/web_request.h"

/// The HTTP client. Any thread may use it.
namespace WebClient {

/// Returns at once. `done` runs exactly once: on the client's thread, or inside this call when the request cannot
/// be made at all.
void Send(WebRequest request, std::function<void(WebReply)> done);

/// How many of those have not yet returned from their `done`.
int InFlight();

/// Blocks the calling thread for the whole exchange.
WebReply Fetch(WebRequest request);

/// Whether the address names this machine.
bool IsLocal(const std::string& url);

// For the loop.
void Open();
/// Gives what is under way about a second, fails the rest and joins the thread. Later requests fail at once.
void Close();

}  // namespace WebClient
