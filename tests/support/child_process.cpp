/*
 * Forks a shell whose output goes to a file, then polls that file and the child's state with a
 * short sleep between looks. Output gathers what is new in the file into one string, and NextLine
 * searches that string from the end of the line it last returned. Ended reaps the child once and
 * keeps its status, and whatever sends a signal asks it first.
 */
#include "support/child_process.h"

#include <csignal>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPollInterval{2};
constexpr std::size_t kQuotedBytes = 3000;

}  // namespace

ChildProcess::ChildProcess(const std::string& command) {
    // A file, because a full pipe would hold the program up whenever nobody reads.
    const std::filesystem::path file = folder.Path() / "output";
    // The descriptor itself closes on exec, but the copies that dup2 makes do not, so the program
    // keeps just its standard output and error.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0 || (id = fork()) < 0) throw std::runtime_error("cannot run " + command);
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(descriptor, STDOUT_FILENO);
        dup2(descriptor, STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        // Leaves without the exit handlers and buffered output that the child has copied from its
        // parent.
        _exit(EXIT_FAILURE);
    }
    close(descriptor);
    stream.open(file);
}

ChildProcess::~ChildProcess() {
    // A reaped id may already belong to another process, so it must not be signalled.
    if (Ended()) return;
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
}

std::optional<std::string> ChildProcess::NextLine(std::string_view fragment, Seconds patience) {
    for (const auto end = Clock::now() + patience;; std::this_thread::sleep_for(kPollInterval)) {
        // Settled before the output is read: a line written just before the program ended is still
        // found by this last look.
        const bool lastLook = Ended() || Clock::now() > end;
        const std::size_t found = Output().find(fragment, passed);
        // A missing fragment gives npos, and a search from there gives npos too, so one check
        // covers both that and a line still without its end. For "port " in the line "port 80" the
        // result is "80".
        if (const std::size_t lineEnd = output.find('\n', found); lineEnd != std::string::npos) {
            passed = lineEnd + 1;
            return output.substr(found + fragment.size(), lineEnd - found - fragment.size());
        }
        if (lastLook) return std::nullopt;
    }
}

std::string ChildProcess::AwaitLine(std::string_view fragment) {
    if (const auto rest = NextLine(fragment, kPatience)) return *rest;
    GiveUp(fmt::format("a line with \"{}\"", fragment));
}

const std::string& ChildProcess::Output() {
    // Reading through buffer iterators sets no end-of-file flag on the stream, so the next call
    // can read what has been added since.
    return output.append(std::istreambuf_iterator<char>(stream), {});
}

int ChildProcess::AwaitExit(Seconds patience) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(patience);
    for (; !Ended(); std::this_thread::sleep_for(kPollInterval)) {
        if (Clock::now() > end) GiveUp("the program's end");
    }
    return *status;
}

int ChildProcess::End(int signal, Seconds patience) {
    if (!Ended()) kill(id, signal);
    return AwaitExit(patience);
}

bool ChildProcess::Ended() {
    // WNOHANG makes waitpid return 0 while the program runs. An exit with 3 is kept as 3, a death
    // by signal as kKilled.
    if (int raw = 0; !status && waitpid(id, &raw, WNOHANG) == id) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : kKilled;
    return status.has_value();
}

void ChildProcess::GiveUp(std::string_view what) {
    const std::size_t size = Output().size();
    throw std::runtime_error(
        fmt::format("waited in vain for {}, after:\n{}", what, output.substr(size - std::min(size, kQuotedBytes))));
}
