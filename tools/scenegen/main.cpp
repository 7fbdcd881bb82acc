// scenegen: writes the start-up and UI scenes (and the placeholder levels) from their
// descriptions. The written files are committed; a test checks that they are up to date.
//   scenegen --out assets/scenes
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/scenegen/Scenes.h"

int main(int argc, char** argv) {
    CLI::App cli{"scenegen: writes the game's generated scene files"};
    std::string out = "assets/scenes";
    cli.add_option("--out", out, "folder to write the scene files into");
    CLI11_PARSE(cli, argc, argv);
    try {
        for (const scenegen::SceneSpec& s : scenegen::AllScenes()) {
            const std::filesystem::path path = std::filesystem::path(out) / s.file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f << s.build().Text();
            if (!f) throw std::runtime_error("cannot write '" + path.string() + "'");
            std::printf("%s\n", path.string().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
