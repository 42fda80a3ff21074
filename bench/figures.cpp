/*
 * Reads the clocks behind Times, turns the spans between frames into averages and worst cases, and
 * prints a name and a number per line, the form that MeasureProgram parses.
 */
#include "figures.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

namespace {

double Milliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

}  // namespace

void Report(std::string_view name, double value) {
    fmt::print("{} {}\n", name, value);
}

double SecondsSinceStart() {
    const char* started = std::getenv("ZELVANE_STARTED");
    // ZELVANE_STARTED counts from the epoch, so it must be compared with the real-time clock, not
    // the monotonic one. Without the variable the result is 0.
    return started ? Milliseconds(CLOCK_REALTIME) / 1e3 - std::atof(started) : 0;
}

Times Times::Now() {
    return {Milliseconds(CLOCK_MONOTONIC), Milliseconds(CLOCK_PROCESS_CPUTIME_ID),
            Milliseconds(CLOCK_THREAD_CPUTIME_ID)};
}

Times Times::operator-(const Times& earlier) const {
    return {real - earlier.real, process - earlier.process, thread - earlier.thread};
}

void FrameMeter::EndFrame() {
    const Times now = Times::Now();
    const Times frame = now - last;
    worst.real = std::max(worst.real, frame.real);
    worst.thread = std::max(worst.thread, frame.thread);
    // The next frame begins where this one ended, so work between two calls is counted too.
    last = now;
    ++frames;
}

void FrameMeter::ReportAs(std::string_view name) const {
    const Times all = last - start;
    Report(fmt::format("{}_cpu_ms", name), all.process / frames);
    // 240 frames in 4000 ms give 1e3 * 240 / 4000 = 60. At least one EndFrame must have come
    // before.
    Report(fmt::format("{}_fps", name), 1e3 * frames / all.real);
    Report(fmt::format("{}_worst_ms", name), worst.real);
    Report(fmt::format("{}_worst_own_ms", name), worst.thread);
}
