// The UI's pictures: librsvg's drawing of an SVG (tools/uiraster), and the PNGs it drew that the
// game reads in place of the SVGs, which must be that drawing of each SVG as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/SvgDraw.h"
#include "engine/render/SvgRaster.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

// The viewBox is 20 by 10, so fitting it in 64 by 64 scales it by 3.2 to 64 by 32 pixels, centred
// in rows 16 to 47. Row 32 therefore lies inside the rectangle and row 4 in the empty band above
// it. Half opacity gives an alpha near 128; red must still read 255, where premultiplied pixels
// would hold about 128.
TEST(SvgRaster, DrawsTheFileKeepingItsAspectAndUnpremultiplied) {
    const std::string file = test::MakeTempDir("svg") + "/half.svg";
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
                        << R"(<rect width="20" height="10" fill="#ff8000" fill-opacity="0.5"/></svg>)";
    const eng::RgbaPixels p = eng::DrawSvg(file, 64, 64);
    ASSERT_EQ(p.pixels.size(), 64u * 64u * 4u);
    // Four bytes a pixel, rows packed with no padding. The 64 is the width asked for above and
    // must change with it.
    auto at = [&](int x, int y) { return &p.pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
    EXPECT_NEAR(at(32, 32)[0], 255, 2) << "straight colour, not darkened by its alpha";
    EXPECT_NEAR(at(32, 32)[1], 128, 3);
    EXPECT_NEAR(at(32, 32)[3], 128, 3);
    EXPECT_EQ(at(32, 4)[3], 0) << "a 2:1 picture leaves bands above and below";
    EXPECT_THROW(eng::DrawSvg(test::MakeTempDir("svg") + "/none.svg", 32, 32), std::runtime_error);
}

TEST(SvgRaster, SizesComeInPowersOfTwoWithinBounds) {
    // Each pair is a wanted size and the size it gets: 20 is raised to the floor of 32, 33 goes up
    // to the next power, 64 is kept as it is, and 5000 is held at 1024.
    const std::pair<float, int> cases[] = {{0, 32}, {20, 32}, {33, 64}, {64, 64}, {200, 256}, {5000, 1024}};
    for (auto [pixels, size] : cases) EXPECT_EQ(eng::SvgRasterSize(pixels), size) << pixels;
}

TEST(SvgRaster, EveryPictureOfTheSkinIsThereAndDrawsSomething) {
    for (const char* name :
         {"coin", "key",        "key_missing", "chest_closed", "chest_open",    "train_owned", "train_missing",
          "gear", "speaker_on", "speaker_off", "vibration_on", "vibration_off", "check",       "back",
          "play", "ring",       "ring_track",  "hand",         "crash",         "burst"}) {
        // This reads the prepared PNG, so a name in the list without its 64-pixel drawing throws
        // and ends the test there.
        const eng::RgbaPixels p = eng::RasteriseSvg(test::SourceDir() + "/assets/ui/" + name + ".svg", 64, 64);
        // Counts pixels whose alpha byte, the fourth of each pixel, is above 64. The picture has
        // 4096 pixels, so more than 200 asks for roughly a twentieth of it to be visible.
        int opaque = 0;
        // The "missing" pictures are see-through on purpose.
        for (size_t i = 3; i < p.pixels.size(); i += 4) opaque += p.pixels[i] > 64;
        EXPECT_GT(opaque, 200) << name;
    }
}

// Pixel for pixel, at every size the renderer asks for: a changed SVG whose PNGs were not drawn
// again would show its old look in the game. A PNG left behind by a removed SVG is named too.
TEST(SvgRaster, EveryPreparedPictureIsLibrsvgsDrawingOfItsSvg) {
    const fs::path folder = fs::path(test::SourceDir()) / "assets/ui";
    const std::string redraw = " (build/uiraster --in assets/ui --out assets/ui draws them again)";
    std::set<std::string> expected;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        for (int size : eng::kSvgRasterSizes) {
            const std::string svg = entry.path().string();
            // Entered before the read, so a PNG that exists but cannot be read is reported once
            // here and not a second time below as belonging to no SVG.
            expected.insert(fs::path(eng::SvgRasterPngPath(svg, size)).filename().string());
            eng::RgbaPixels read;
            try {
                read = eng::RasteriseSvg(svg, size, size);
            } catch (const std::exception& e) {
                // Recorded without stopping, so one run lists every picture that has to be drawn
                // again.
                ADD_FAILURE() << e.what();
                continue;
            }
            const eng::RgbaPixels drawn = eng::DrawSvg(svg, size, size);
            EXPECT_TRUE(read.width == size && read.height == size && read.pixels == drawn.pixels)
                << eng::SvgRasterPngPath(svg, size) << " is not librsvg's drawing of " << svg << redraw;
        }
    }
    // With no SVG found the loop above would check nothing and pass.
    ASSERT_FALSE(expected.empty()) << "no SVG in " << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        EXPECT_TRUE(expected.count(entry.path().filename().string()))
            << entry.path() << " belongs to no SVG at any size the renderer asks for" << redraw;
    }
}

TEST(SvgRaster, APictureWithoutItsDrawingIsRefusedNamingTheFileToDraw) {
    const std::string dir = test::MakeTempDir("svg");
    std::ofstream(dir + "/lone.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"/>)";
    try {
        eng::RasteriseSvg(dir + "/lone.svg", 64, 64);
        FAIL() << "a picture with no drawing was read";
    } catch (const std::runtime_error& e) {
        // The size is part of the PNG's name, so the message must name the 64-pixel file and not
        // just the SVG.
        EXPECT_NE(std::string(e.what()).find(dir + "/lone.64.png"), std::string::npos) << e.what();
    }
}
