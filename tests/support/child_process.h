#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "support/temp_folder.h"

/// Another program, and what it writes to its standard output and error. It is killed with this object, or with this
/// process. What waits throws when it has waited in vain, and quotes the end of the output.
class ChildProcess {
public:
    using Seconds = std::chrono::duration<double>;
    /// The status of a program that a signal has ended.
    static constexpr int kKilled = -1;
    static constexpr Seconds kPatience{60};

    /// A shell command that ends by `exec`, so that signals reach the program itself.
    explicit ChildProcess(const std::string& command);
    ~ChildProcess();

    pid_t Id() const { return id; }

    /// The rest of the next line that holds `fragment`; lines before it are passed over. None, with nothing passed
    /// over, when it has not come in time or the program has ended.
    std::optional<std::string> NextLine(std::string_view fragment, Seconds patience);
    std::string AwaitLine(std::string_view fragment);
    /// All that it has written so far.
    const std::string& Output();

    int AwaitExit(Seconds patience = kPatience);
    /// Sends the signal and returns the status.
    int End(int signal, Seconds patience = kPatience);

private:
    bool Ended();
    [[noreturn]] void GiveUp(std::string_view what);

    TempFolder folder;
    std::ifstream stream;
    std::string output;
    std::size_t passed = 0;
    pid_t id = 0;
    std::optional<int> status;
};
