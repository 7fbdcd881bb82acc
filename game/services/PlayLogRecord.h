#pragma once
// The text of a play-log record: one line of JSON whose values are all strings, laid out as
//   {"logType": "timerLog", "gameName": "quorbel", "hg": "game"}
// (", " between pairs, ": " after each key, nothing inside the braces' ends). The log server
// matches records on this exact layout.
#include <string>
#include <utility>
#include <vector>

namespace Tovric {

class PlayLogRecord {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Keys and values in the given order. Values are escaped as JSON strings, so a quote or a
    // backslash inside one cannot break the record or smuggle in keys of its own.
    static std::string Build(const Pairs& pairs);
    // `text` as a quoted JSON string.
    static std::string Quote(const std::string& text);
};

}  // namespace Tovric
