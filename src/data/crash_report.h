#pragma once

#include <string>

/// Posts the text of an error to the game server; the reply is only logged. Main thread only.
void SendCrashReport(std::string text);
