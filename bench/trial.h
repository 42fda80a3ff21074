#pragma once

#include <map>
#include <string>

using Figures = std::map<std::string, double>;

/// A measurement that runs in a process of its own: a process has room for one game, and its start and its peak
/// memory must owe nothing to other benchmarks. One is defined at namespace scope, and gives its figures to `Report`.
class Trial {
public:
    enum class Display { none, xvfb };

    Trial(std::string name, Display display, void (*body)());
    Trial(const Trial&) = delete;

    /// Starts this program again, for that one trial. See `MeasureProgram`.
    Figures Measure() const;

    /// The other side of `Measure`: runs the trial here. Throws when there is none of that name.
    static void Run(const std::string& name);
    static constexpr std::string_view kOption = "--trial";

private:
    const std::string name;
    const Display display;
    void (*const body)();
};

/// Runs a program of the build folder under GNU time, and returns what it reports, and "peak_MB". Throws when it fails.
Figures MeasureProgram(const std::string& program, Trial::Display display, const std::string& arguments = "");
