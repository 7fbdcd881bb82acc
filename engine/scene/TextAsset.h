#pragma once
// A text file shipped under assets/, referenced from a scene as {"asset": "config/common.csv"}.
#include <string>

namespace eng {

struct TextAsset {
    std::string path;  // relative to assets/
    std::string text;
    bool Present() const { return !path.empty(); }
};

}  // namespace eng
