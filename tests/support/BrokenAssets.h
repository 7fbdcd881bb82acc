#pragma once
// A copy of the shipped assets folder that a test breaks on purpose, and what the game's
// output says about it: the start-up and level-failure tests run the real binary on such a copy
// and check the one line it ends with.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace test {

struct AssetFault {
    const char* name;
    // Given a copy of the assets folder, breaks it.
    std::function<void(const std::string& assets)> breakIt;
    const char* line;  // what the last line of the output says after "quorbel: "
};

// Copies the shipped assets into `dir` and returns the copy's path ("<dir>/assets").
std::string CopyShippedAssets(const std::string& dir);

// One setting of the settings file in `assets` changed.
void SetSetting(const std::string& assets, const char* key, const nlohmann::json& value);

// The last line of `out` that starts with "quorbel: " (the run's closing error), or "" when none does.
std::string LastErrorLine(const std::string& out);

}  // namespace test
