// The fuzzers' committed inputs (fuzz/corpus/<target>/) replayed through the very entries the
// fuzzers call: every input returns or is refused with its loader's documented error; none
// crashes, lets another exception out or runs for long. Inputs named "ok-..." must be taken
// and "bad-..." refused; what a fuzzer found ("found-...") need only not fail.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/base/FileUtil.h"
#include "fuzz/entries/FuzzEntry.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(CorpusReplayTest, EveryInputIsTakenOrRefusedAsDocumented) {
    // Far beyond any input's time here (milliseconds); past it an input is on its way to a hang.
    constexpr auto kSlow = std::chrono::seconds(10);
    for (const fuzz::Target& target : fuzz::Targets()) {
        const fs::path folder = fs::path(test::SourceDir()) / "fuzz" / "corpus" / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        int taken = 0, refused = 0;
        for (const fs::path& file : Inputs(folder)) {
            const std::string name = file.filename().string();
            SCOPED_TRACE(std::string(target.name) + "/" + name);
            const std::string input = eng::ReadFile(file.string());
            const auto started = std::chrono::steady_clock::now();
            fuzz::Outcome outcome;
            try {
                outcome = target.run(input);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "an error the loader does not document escaped: " << e.what();
                continue;
            }
            EXPECT_LT(std::chrono::steady_clock::now() - started, kSlow);
            const bool accepted = outcome == fuzz::Outcome::Accepted;
            (accepted ? taken : refused)++;
            if (name.starts_with("ok-"))
                EXPECT_TRUE(accepted) << "a well-formed input was refused";
            else if (name.starts_with("bad-"))
                EXPECT_FALSE(accepted) << "a damaged input was taken";
            else
                EXPECT_TRUE(name.starts_with("found-")) << "name an input ok-, bad- or found-";
        }
        // Each corpus holds both kinds, so both ways through the loader stay replayed.
        EXPECT_GT(taken, 0) << target.name;
        EXPECT_GT(refused, 0) << target.name;
    }
}

}  // namespace
