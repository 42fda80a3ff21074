/*
 * Runs the console program; an escaping exception gives exit code 1.
 */
#include <cstdio>

#include <fmt/format.h>

#include "realtime/harness/program.h"

int main() {
    try {
        Program::Main();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
