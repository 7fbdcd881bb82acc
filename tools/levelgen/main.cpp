// levelgen: writes the level scenes from their descriptions (README.md beside this file). The
// written scenes are committed; a test checks that they are what this tool writes now.
//   levelgen                                  every description in tools/levelgen/levels
//   levelgen --out DIR FILE.level ...         only these, into DIR
//   levelgen --map DIR                        also a picture of each level, seen from above
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Engine.h"
#include "tools/levelgen/LevelChecker.h"
#include "tools/levelgen/LevelError.h"
#include "tools/levelgen/LevelLayout.h"
#include "tools/levelgen/LevelMap.h"
#include "tools/levelgen/LevelParser.h"
#include "tools/levelgen/LevelScene.h"
#include "tools/levelgen/LevelSummary.h"
#include "tools/levelgen/LevelTrack.h"
#include "tools/levelgen/LevelView.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Descriptions(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".level") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Returns false when the description is refused; the reasons go to stderr.
bool Write(const std::string& description, const fs::path& out, const std::string& maps) {
    using namespace levelgen;
    try {
        const LevelDescription level = LevelParser::ParseFile(description);
        LevelChecker::Check(level);
        eng::Engine engine;  // holds the track's points while the level is measured
        const LevelTrack track(level);
        const LevelLayout layout = LevelLayout::Lay(level, track);
        LevelView::Check(level, track);
        const std::string text = LevelScene::Write(level, track, layout).Text();
        if (!maps.empty()) {
            fs::create_directories(maps);
            LevelMap::Write((fs::path(maps) / (level.scene + ".png")).string(), level, track, layout);
        }
        const fs::path path = out / (level.scene + ".json");
        fs::create_directories(out);
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f.flush()) throw LevelError({path.string() + ": cannot write the scene"});
        std::printf("%s\n  %s\n", path.string().c_str(), LevelSummary::Of(level, track, layout).c_str());
        return true;
    } catch (const LevelError& e) {
        for (const std::string& p : e.Problems()) std::fprintf(stderr, "levelgen: %s\n", p.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s: %s\n", description.c_str(), e.what());
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"levelgen: writes level scenes from level descriptions"};
    std::string out = "assets/scenes";
    std::string folder = "tools/levelgen/levels";
    std::string maps;
    std::vector<std::string> files;
    cli.add_option("--out", out, "folder to write the scenes into");
    cli.add_option("--levels", folder, "folder of descriptions to use when no files are given");
    cli.add_option("--map", maps, "folder to write a picture of each level into");
    cli.add_option("files", files, "level descriptions (.level)");
    CLI11_PARSE(cli, argc, argv);
    try {
        if (files.empty()) files = Descriptions(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    if (files.empty()) {
        std::fprintf(stderr, "levelgen: no level descriptions in %s\n", folder.c_str());
        return 1;
    }
    bool ok = true;
    for (const std::string& f : files) ok = Write(f, out, maps) && ok;
    return ok ? 0 : 1;
}
