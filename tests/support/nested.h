#pragma once

#include <string>
#include <string_view>

/// `opening` that many times, then `closing` as often: a text that nests as deep as no file of the game does, and
/// that a reader which follows its nesting on the stack cannot get through.
inline std::string Nested(int levels, std::string_view opening, std::string_view closing) {
    std::string text;
    text.reserve(levels * (opening.size() + closing.size()));
    for (int level = 0; level < levels; ++level) text += opening;
    for (int level = 0; level < levels; ++level) text += closing;
    return text;
}
