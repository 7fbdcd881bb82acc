// Every input kept in fuzz/corpus (seeds and whatever scripts/fuzz found worth keeping, crashes
// that were fixed among them) replayed through its fuzz target, built with the ordinary
// compiler, so that a fix stays fixed without clang or libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtil.h"
#include "fuzz/FuzzTargets.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Target {
    const char* corpus;
    int (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"save_decoder", &fuzz::SaveDecoder},
    {"scene_loader", &fuzz::SceneLoader},
    {"input_loader", &fuzz::InputLoader},
};

class CorpusReplayTest : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplayTest, EveryKeptInputRunsThroughItsTarget) {
    const fs::path dir = fs::path(test::SourceDir()) / "fuzz" / "corpus" / GetParam().corpus;
    int inputs = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string bytes = eng::ReadFile(e.path().string());
        EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << e.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no corpus in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplayTest, ::testing::ValuesIn(kTargets),
                         [](const auto& testCase) { return std::string(testCase.param.corpus); });

}  // namespace
