// A first start in a window writes its first-run groups (and the account's registration) once
// the start-up's first frames are on screen, not before: a change the player makes is still saved at once, a save with
// nothing new waits with the rest, a failed write is reported and retried as any other, and closing the game first
// writes them all.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Application.h"
#include "engine/base/FirstShown.h"
#include "game/persistence/SavedValues.h"
#include "tests/game/persistence/PersistenceTest.h"
#include "tests/support/FaultyDisk.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kGroupFiles = {"AccountJson.txt", "Battle.txt", "Money.txt", "Settings.txt",
                                              "Trains.txt"};

class FirstRunWritesTest : public test::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        fs::create_directories(saveDir);
        eng::Application::SetHeadless(false);
        eng::FirstShown::Watch("START", [this] { return startShown; });
    }

    // START is drawn and presented: what waited for it is written then.
    void ShowStart() {
        startShown = true;
        eng::FirstShown::OnDrawing();
        eng::FirstShown::AfterPresent(engine->FrameCount());
    }

    // Each group's file holds the group as the tree holds it.
    void ExpectFilesHoldTheTree() {
        for (const auto& group : Tovric::SavedValues::Groups()) {
            const auto saved = Tovric::DataManager::LoadDataItemFullPath(group.name, saveDir + group.file);
            EXPECT_EQ(saved->ToJson(), Data().GetDataItemDeep(group.name)->ToJson()) << group.file;
        }
    }

    bool startShown = false;
};

TEST_F(FirstRunWritesTest, TheGroupsAreWrittenOnceStartIsShownAndAChangeAtOnce) {
    test::FolderWatch watch(saveDir);
    Boot();
    Frames(3);
    EXPECT_TRUE(watch.Replaced().empty()) << "written before START was shown";
    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 1);

    Data().SaveDataItem("Setting", "Settings.txt");  // what the settings screen stores as it opens
    Data().AddData("Account.REGISTER", "1", "");     // the registration, made as the game starts
    Data().SaveFirstStartGroup("Account", "AccountJson.txt");
    EXPECT_TRUE(watch.Replaced().empty()) << "a save with nothing new, or of the first start's own, did not wait";
    Data().RefreshGold(5);
    EXPECT_EQ(watch.Replaced(), (std::map<std::string, int>{{"Money.txt", 1}}));

    ShowStart();
    EXPECT_EQ(watch.Replaced(),
              (std::map<std::string, int>{
                  {"AccountJson.txt", 1}, {"Battle.txt", 1}, {"Settings.txt", 1}, {"Trains.txt", 1}}));
    ExpectFilesHoldTheTree();
    EXPECT_EQ(Data().LoadDataItemFullPath("Account", saveDir + "AccountJson.txt")->mItemList.back()->mKey, "REGISTER");
    Frames(2);
    EXPECT_TRUE(watch.Replaced().empty()) << "written again";
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FirstRunWritesTest, AFailedWriteIsReportedAndRetriedWithTheNextSave) {
    test::FaultyDisk disk;
    disk.failFile = "Battle.txt";
    Boot();
    ShowStart();
    EXPECT_TRUE(HasError("cannot write '" + saveDir + "Battle.txt'"));
    EXPECT_EQ(Data().Unsaved().count("Battle.txt"), 1u);
    EXPECT_FALSE(fs::exists(saveDir + "Battle.txt"));
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 1) << "the tree lost the group";

    disk.failFile.clear();
    Data().RefreshGold(3);
    EXPECT_TRUE(Data().Unsaved().empty());
    ExpectFilesHoldTheTree();
}

TEST_F(FirstRunWritesTest, ClosingBeforeStartIsShownWritesThemAndTheNextStartReadsThem) {
    Boot();
    Data().RefreshKey(2);
    const auto account = Data().GetDataItemDeep("Account")->ToJson();
    for (const auto& file : kGroupFiles) EXPECT_EQ(fs::exists(saveDir + file), file == "Money.txt") << file;

    Relaunch();
    for (const auto& file : kGroupFiles) EXPECT_TRUE(fs::exists(saveDir + file)) << file;
    test::FolderWatch watch(saveDir);
    Boot();
    EXPECT_TRUE(watch.Replaced().empty()) << "a later start wrote its groups";
    EXPECT_EQ(Data().GetDataItemDeep("Account")->ToJson(), account);
    EXPECT_EQ(Data().Key(), 2);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
