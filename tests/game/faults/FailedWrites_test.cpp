// A failed write (an I/O error, a full disk) never stops play nor loses progress: three levels
// played by the built-in player with each write of the run failing in turn, and with the disk
// full from each write on; every run plays its levels, and the next launch resumes from the
// last completed level (or, while the disk stays full, from the last one that reached it).
#include <memory>

#include "engine/services/AnalyticsFile.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/shell/StringManager.h"
#include "tests/game/BootedGame.h"
#include "tests/support/FaultyDisk.h"

namespace {

using Tovric::DataManager;

constexpr int kLevels = 3;

class FailedWritesTest : public test::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        disk.written = [this](const std::string& path) {
            if (path.ends_with(Tovric::StringManager::mBattleFile)) stageOnDisk = SavedStage(path);
        };
    }

    static int SavedStage(const std::string& path) {
        auto battle = DataManager::LoadDataItemFullPath("Battle", path);
        return std::stoi(DataManager::GetDataItemInList("mStageNo", battle)->mValue);
    }

    // Plays from a fresh data folder until the built-in player has finished kLevels levels and
    // asked the game to quit; true when it won each.
    bool PlayLevels() {
        Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach(kLevels);
        Boot();
        for (int frame = 0; frame < 20000 && !engine->QuitRequested(); ++frame) Frames(1);
        const auto& reports = player.Reports();
        int wins = 0;
        for (const auto& r : reports) wins += r.win;
        return engine->QuitRequested() && wins == kLevels;
    }

    // Closes the game (everything is destroyed, as when the player quits) and launches it again
    // over the same data folder; the next normal stage the saves hold.
    int Relaunch() {
        engine.reset();
        eng::Log::Clear();
        engine = std::make_unique<eng::Engine>();
        Boot();
        return Data().IntData("Battle", "mStageNo");
    }

    // The errors logged so far, for the message of a failed case.
    static std::string Errors() {
        std::string out;
        for (const auto& l : eng::Log::Lines())
            if (l.level == eng::LogLevel::Error) out += l.text + "\n";
        return out;
    }
    bool HasWriteError() const {
        for (const auto& l : eng::Log::Lines())
            if (l.level == eng::LogLevel::Error && l.text.starts_with("cannot write '")) return true;
        return false;
    }

    test::FaultyDisk disk;
    int stageOnDisk = 0;
};

// At least as many writes as a fault-free three-level run makes (about 60, measured; the number
// of timer records varies a little), so that the cases below cover every one of them.
constexpr long kWritesOfARun = 72;

TEST_F(FailedWritesTest, AFaultFreeRunWinsItsLevelsInAKnownNumberOfWrites) {
    ASSERT_TRUE(PlayLevels());
    EXPECT_LE(disk.writes, kWritesOfARun) << "raise kWritesOfARun so that every write is failed in turn";
    EXPECT_EQ(Relaunch(), 1 + kLevels);
}

TEST_F(FailedWritesTest, AWinIsSavedWhenItsAnalyticsCannotBeWritten) {
    disk.failFile = eng::AnalyticsFile::kFileName;
    ASSERT_TRUE(PlayLevels());
    EXPECT_GT(disk.failures, 0);
    EXPECT_EQ(stageOnDisk, 1 + kLevels);
    EXPECT_EQ(Relaunch(), 1 + kLevels);
}

class EachWriteFailingTest : public FailedWritesTest, public ::testing::WithParamInterface<long> {};

TEST_P(EachWriteFailingTest, OneFailedWriteLosesNothing) {
    disk.failAt = GetParam();
    ASSERT_TRUE(PlayLevels()) << "write " << GetParam() << " failing stopped the run:\n" << Errors();
    EXPECT_EQ(disk.failures, disk.writes >= GetParam() ? 1 : 0);
    if (disk.failures) {
        EXPECT_TRUE(HasWriteError()) << "the failed write was not logged";
    }
    EXPECT_EQ(Relaunch(), 1 + kLevels) << "write " << GetParam() << " failing lost progress";
}

// The cases are named by the write that fails, counted from the first of the run: "Write_12".
INSTANTIATE_TEST_SUITE_P(Writes, EachWriteFailingTest, ::testing::Range(1L, kWritesOfARun + 1),
                         [](const auto& write) { return "Write_" + std::to_string(write.param); });

class DiskFullTest : public FailedWritesTest, public ::testing::WithParamInterface<long> {};

TEST_P(DiskFullTest, PlayGoesOnAndTheNextLaunchResumesFromTheLastSave) {
    disk.fullFrom = GetParam();
    ASSERT_TRUE(PlayLevels()) << "the disk full from write " << GetParam() << " stopped the run:\n" << Errors();
    // Before the first save of the stage counter a launch is a first run.
    const int expected = stageOnDisk > 0 ? stageOnDisk : 1;
    // The disk is still full when the game starts again: it starts all the same.
    EXPECT_EQ(Relaunch(), expected);
}

INSTANTIATE_TEST_SUITE_P(Writes, DiskFullTest, ::testing::Range(1L, kWritesOfARun + 1),
                         [](const auto& write) { return "FullFromWrite_" + std::to_string(write.param); });

}  // namespace
