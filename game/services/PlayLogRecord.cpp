/*
 * Turns an ordered list of key/value pairs into one line of JSON text. Build passes both halves of
 * each pair through Quote, so keys are escaped just as values are; neither method keeps any state.
 */
#include "game/services/PlayLogRecord.h"

#include <cstdio>

namespace Tovric {

std::string PlayLogRecord::Build(const Pairs& pairs) {
    std::string out = "{";
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The separator goes before each pair but the first, so none trails at the end; an empty
        // list gives "{}".
        if (i > 0) out += ", ";
        out += Quote(pairs[i].first) + ": " + Quote(pairs[i].second);
    }
    return out + "}";
}

std::string PlayLogRecord::Quote(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

}  // namespace Tovric
