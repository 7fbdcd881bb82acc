// uiraster: draws every SVG picture of assets/ui with librsvg at each size the renderer asks for
// and writes them as PNGs (engine/render/SvgRaster.h names them), which the game reads in place of
// the SVGs: run it with --out assets/ui after changing a picture, and commit what it writes.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/render/SvgDraw.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App cli{"uiraster: the UI's SVG pictures as PNGs at every size the renderer draws them"};
    std::string in, out;
    cli.add_option("--in", in, "folder of SVG files (assets/ui)")->required()->check(CLI::ExistingDirectory);
    cli.add_option("--out", out, "folder the PNGs go to (assets/ui, beside the SVGs)")->required();
    CLI11_PARSE(cli, argc, argv);
    try {
        std::vector<fs::path> svgs;
        for (const auto& entry : fs::directory_iterator(in))
            if (entry.is_regular_file() && entry.path().extension() == ".svg") svgs.push_back(entry.path());
        std::sort(svgs.begin(), svgs.end());
        fs::create_directories(out);
        size_t written = 0;
        for (const fs::path& svg : svgs) written += eng::WriteSvgDrawings(svg.string(), out);
        std::printf("uiraster: %zu pictures, %zu PNGs in %s\n", svgs.size(), written, out.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uiraster: %s\n", e.what());
        return 1;
    }
}
