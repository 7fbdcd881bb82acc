/*
 * Joins asset names to one process-wide root folder, which is "assets" under the working directory
 * until SetRoot changes it. Locate only searches and returns a folder; the caller has to pass the
 * result to SetRoot for it to count.
 */
#include "engine/base/Assets.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/base/FileUtil.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root = "assets";
    return root;
}
}  // namespace

void Assets::SetRoot(const std::string& root) {
    RootRef() = root;
}
const std::string& Assets::Root() {
    return RootRef();
}
std::string Assets::Path(const std::string& relative) {
    return (fs::path(RootRef()) / relative).string();
}
bool Assets::Exists(const std::string& relative) {
    return fs::exists(Path(relative));
}

void Assets::CheckInside(const std::string& relative) {
    const fs::path p(relative);
    bool up = false;
    // Compares whole path parts, so "a/../b" is refused while a file called "a..b" is accepted.
    for (const auto& part : p) up = up || part == "..";
    if (relative.empty() || p.is_absolute() || up)
        throw std::runtime_error("asset path '" + relative +
                                 "' must stay inside the assets folder (no absolute path, no \"..\")");
}

std::string Assets::ReadText(const std::string& relative) {
    CheckInside(relative);
    try {
        return ReadFile(Path(relative));
    } catch (const std::exception&) {
        throw std::runtime_error("asset '" + relative + "' cannot be read (looked in " + Path(relative) + ")");
    }
}

std::string Assets::Locate(const std::string& executablePath) {
    std::error_code ec;
    std::vector<fs::path> starts;
    // If the path cannot be resolved, the result is empty and the loop below skips this start.
    if (!executablePath.empty()) starts.push_back(fs::weakly_canonical(fs::path(executablePath), ec).parent_path());
    starts.push_back(fs::current_path(ec));
    for (const fs::path& start : starts)
        for (fs::path p = start; !p.empty(); p = p.parent_path()) {
            // Looking for settings.json, not just the folder, keeps an unrelated "assets"
            // directory higher up from being chosen.
            if (fs::exists(p / "assets" / "settings.json", ec)) return (p / "assets").string();
            // The root directory is its own parent, so without this test the climb would never
            // end.
            if (p == p.parent_path()) break;
        }
    return "assets";
}

}  // namespace eng
