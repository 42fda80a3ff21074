#include "engine/core/json_depth.h"

bool NestsTooDeeply(std::string_view json) {
    int levels = 0;
    bool inText = false;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (inText) {
            if (c == '\\') ++at;  // The escaped character, a quote perhaps, is part of the text.
            inText = c != '"';
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++levels > kMostJsonLevels) return true;
        } else if (c == ']' || c == '}') {
            --levels;
        }
    }
    return false;
}
