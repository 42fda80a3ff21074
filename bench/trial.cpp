/*
 * Keeps a registry of trials and runs programs as child processes to collect their figures. A
 * Trial registers itself when constructed; Measure starts the benchmark program again with the
 * trial's name, and there Run finds it in that process's own registry.
 */
#include "trial.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/files.h"

namespace {

/// The dummy sound device still has the music decoded and mixed.
constexpr const char* kUnderXvfb = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24'";

// A static inside a function is built at first use, so trials in other files can register in
// whatever order the files are initialised.
auto& Trials() {
    static std::map<std::string, const Trial*> trials;
    return trials;
}

}  // namespace

Trial::Trial(std::string trialName, Display display, void (*body)())
    : name(std::move(trialName)), display(display), body(body) {
    // The map holds a bare pointer, so a trial must live as long as it can be looked up. Of two
    // trials with one name, the first stays.
    Trials().emplace(name, this);
}

Figures Trial::Measure() const {
    return MeasureProgram("zelvane-bench", display, fmt::format("{} {}", kOption, name));
}

void Trial::Run(const std::string& name) {
    if (!Trials().contains(name)) throw std::runtime_error("there is no trial " + name);
    Trials().at(name)->body();
}

Figures MeasureProgram(const std::string& program, Trial::Display display, const std::string& arguments) {
    // Through the environment, the path needs no quoting.
    setenv("ZELVANE_PROGRAM", (Files::ProgramFolder() / program).c_str(), 1);
    // The shell takes the time just before it starts the program, and 2>&1 brings the peak_KB line
    // of GNU time into the same pipe.
    const std::string command = fmt::format(
        R"({} sh -c 'ZELVANE_STARTED=$(date +%s.%N) /usr/bin/time -f "peak_KB %M" "$ZELVANE_PROGRAM" {}' 2>&1)",
        display == Trial::Display::xvfb ? kUnderXvfb : "", arguments);
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) throw std::runtime_error("cannot start " + program);

    Figures figures;
    std::string remarks;
    for (char line[512]; std::fgets(line, sizeof line, output);) {
        char name[64];
        double value = 0;
        // A line such as "frame_fps 60.1" becomes a figure; what does not parse is kept for the
        // error message.
        if (std::sscanf(line, "%63s %lf", name, &value) == 2) {
            figures[name] = value;
        } else {
            remarks += line;
        }
    }
    if (pclose(output) != 0) throw std::runtime_error(fmt::format("{} {} failed: {}", program, arguments, remarks));
    figures["peak_MB"] = figures.at("peak_KB") / 1024;
    figures.erase("peak_KB");
    return figures;
}
