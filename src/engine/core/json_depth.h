#pragma once

#include <string_view>

/// The deepest that arrays and objects may nest in a JSON file that the game reads: far more than any of its files
/// has, and little enough that writing such a value out, copying it or walking it fits on any thread's stack.
constexpr int kMostJsonLevels = 64;

/// Whether the arrays and objects of this text nest deeper than `kMostJsonLevels`. Reads the text without parsing it,
/// so that a reader can refuse a deep one before anything is built of it. A text that is not JSON may give either
/// answer; its parser refuses it anyway.
bool NestsTooDeeply(std::string_view json);
