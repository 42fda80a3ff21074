#pragma once

#include <string_view>

// What a measured process uses to take its figures and hand them to the benchmark that started it.

/// One line on standard output.
void Report(std::string_view name, double value);

/// Since just before the process was started, which ZELVANE_STARTED gives in seconds of the system's clock.
double SecondsSinceStart();

/// A moment on three clocks, or the span between two, in milliseconds.
struct Times {
    static Times Now();
    Times operator-(const Times& earlier) const;

    double real = 0;
    /// Processor time of all threads: a software renderer works on threads of its own.
    double process = 0;
    double thread = 0;
};

/// Times frames that follow one another without a pause.
class FrameMeter {
public:
    void EndFrame();
    /// Reports "_cpu_ms" and "_fps" on average, and the longest frame as "_worst_ms". "_worst_own_ms" is the most
    /// that the loop's thread worked in one frame, which other programs on the machine hardly change.
    void ReportAs(std::string_view name) const;

private:
    const Times start = Times::Now();
    Times last = start;
    Times worst;
    int frames = 0;
};
