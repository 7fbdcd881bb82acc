// The level tool run as a level designer runs it: on the shipped descriptions, whose scenes must
// be committed as the tool writes them now, and on faulty descriptions, which it must refuse
// saying what is wrong and where.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/FileUtil.h"
#include "engine/input/SwipeDetector.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/DirPointer.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/JunctionChoice.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SwipeCode.h"
#include "game/gameplay/Tree.h"
#include "game/gameplay/TreeManager.h"
#include "game/track/TrainClass.h"
#include "game/track/Veltra.h"
#include "tests/support/CaseName.h"
#include "tests/support/game/GameTest.h"

namespace fs = std::filesystem;

namespace {

// Finds the tool beside the game's binary, so both must be built into the same folder. Error
// output is merged in, which lets tests search r.out for the reasons of a refusal.
test::CommandResult Levelgen(const std::string& args) {
    const fs::path tool = fs::path(QUORBEL_BINARY).parent_path() / "levelgen";
    return test::RunCommand(tool.string() + " " + args + " 2>&1");
}

// Picks out levels by file name alone: Stage_1.json and Gold_2.json count, while other scenes in
// the folder are passed over. A level scene with another prefix would escape the tests that walk
// the scenes folder.
bool IsLevelScene(const fs::path& p) {
    const std::string name = p.filename().string();
    return p.extension() == ".json" && (name.starts_with("Stage_") || name.starts_with("Gold_"));
}

// The comparison runs both ways: each file the tool writes must be committed with the same bytes,
// and each committed level scene must have been written by the tool. The first loop alone would
// miss a scene whose description was deleted.
TEST(LevelToolTest, CommittedLevelScenesAreWhatTheToolWritesNow) {
    const std::string out = test::MakeTempDir("levelgen");
    const test::CommandResult r =
        Levelgen("--out " + out + " --levels " + test::SourceDir() + "/tools/levelgen/levels");
    ASSERT_EQ(r.code, 0) << r.out;
    const fs::path committed = fs::path(test::SourceDir()) / "assets/scenes";
    int written = 0;
    for (const auto& e : fs::directory_iterator(out)) {
        ++written;
        const fs::path mine = committed / e.path().filename();
        ASSERT_TRUE(fs::exists(mine)) << mine << " is not committed; run build/levelgen";
        // A plain bool comparison, so a mismatch does not print two whole scenes into the test
        // log.
        EXPECT_TRUE(eng::ReadFile(e.path().string()) == eng::ReadFile(mine.string()))
            << mine << " differs from what the tool writes; run build/levelgen";
    }
    // Keeps the loop above from passing by having had little or nothing to compare. Removing
    // descriptions until fewer than seven files are written fails here.
    EXPECT_GE(written, 7);
    // Levels are never written by hand.
    for (const auto& e : fs::directory_iterator(committed)) {
        if (!IsLevelScene(e.path())) continue;
        EXPECT_TRUE(fs::exists(fs::path(out) / e.path().filename())) << e.path() << " comes from no level description";
    }
    fs::remove_all(out);
}

class ShippedLevelTest : public test::GameTest {
protected:
    // The listeners and the excluded branch are static members of TrainClass and so outlive this
    // test's engine. They are reset here, before the base class takes its part down, so the next
    // test starts with no listener and with -1 again.
    void TearDown() override {
        TrainClass::TrainAtSharedNode.RemoveAllListeners();
        TrainClass::mExcludeBranch = -1;
        GameTest::TearDown();
    }
};

TEST_F(ShippedLevelTest, EachStartsItsTrainLaidOnTheTrackAndDrivesItToARealChoice) {
    for (const auto& e : fs::directory_iterator(fs::path(test::SourceDir()) / "assets/scenes")) {
        if (!IsLevelScene(e.path())) continue;
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        eng::SceneManager::LoadScene(name);
        // A reference into the loaded scene's Veltra, so it holds only while that scene does; each
        // turn of the loop loads another scene and fetches it anew.
        const VeltraData& d = engine->FindObjectOfType<Veltra>()->VeltraData;
        ASSERT_EQ(d.Trains.size(), 1u);
        const Train& t = d.Trains[0];
        // With 61 followers there are 60 gaps of 0.5, so the train takes up about 30 units of
        // track.
        ASSERT_EQ(t.Wagons.size(), 61u);
        EXPECT_TRUE(t.IsForward);
        // The last wagon is the head and the first is the tail. The head must stand on branch 34,
        // the lead-in, and the tail on some other branch behind it.
        EXPECT_EQ(t.Wagons.back()._BranchKey, 34);
        EXPECT_NE(t.Wagons.front()._BranchKey, 34) << "the tail runs back off the lead-in";
        for (size_t i = 1; i < t.Wagons.size(); ++i) {
            // Checked before the first frame, so this is the spacing the scene was loaded with.
            // The distance is a straight line rather than one along the track; the tolerance of
            // 0.01 leaves room for the slight shortening between two followers on a bend.
            const float gap = glm::distance(t.Wagons[i - 1].FollowerGO->GetTransform().Position(),
                                            t.Wagons[i].FollowerGO->GetTransform().Position());
            EXPECT_NEAR(gap, 0.5f, 0.01f) << "followers " << i - 1 << " and " << i;
        }
        // No dead ends: both ends of every branch are junctions that list it.
        for (const auto& [key, b] : d.DictBranches)
            for (const Node* end : {&b.Nodes.front(), &b.Nodes.back()}) {
                // A junction is matched by comparing its node with the branch's end node, so the
                // two copies of that node in the scene must agree.
                const auto j = std::find_if(d.SharedNodes.begin(), d.SharedNodes.end(),
                                            [&](const SharedNode& s) { return s.Node == *end; });
                // Fatal, because the next check reads through the iterator.
                ASSERT_NE(j, d.SharedNodes.end()) << "branch " << key;
                EXPECT_NE(std::find(j->ConnectedBranches.begin(), j->ConnectedBranches.end(), key),
                          j->ConnectedBranches.end());
            }

        Frames(1);  // the level starts: the track is built and the train put on it
        auto* controller = Tovric::PlayerController::mInstance.Get();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->mTrainWeagons.size(), 15u);
        ASSERT_NE(controller->mTrainHead.Get(), nullptr);
        const auto* swipes = controller->GetObject()->GetComponent<eng::SwipeDetector>();
        ASSERT_NE(swipes, nullptr);
        // Checks the scene's wiring: the first call attached to an upward swipe must name this
        // method, spelled exactly so. If nothing is attached, at(0) throws and the test fails
        // instead of reading past the end.
        EXPECT_EQ(const_cast<eng::SwipeDetector*>(swipes)->OnSwipe(eng::SwipeDirection::Up).calls.at(0).method,
                  "TryToTrunUp");
        const size_t saws = Tovric::TreeManager::Require().mSawItemList.size();
        EXPECT_TRUE(saws >= 3 && saws <= 4) << saws;
        EXPECT_FALSE(engine->FindObjectsOfType<Tovric::DirPointer>().empty());
        const bool gold = name.starts_with("Gold_");
        // One equality covers both kinds: a gold level must have no trees, and a stage must have
        // at least one.
        EXPECT_EQ(gold, engine->FindObjectsOfType<Tovric::Tree>().empty());
        // Fails only for a gold level without gold; a stage passes here whether it has gold or
        // not.
        EXPECT_FALSE(engine->FindObjectsOfType<Tovric::Gold>().empty() && gold);

        // It drives in and waits where there is more than one way on.
        for (int frame = 0; frame < 600 && !controller->mPlayerTrainDelegete->IsWaitingAtJunction(); ++frame) Frames(1);
        // The loop above gives up after 600 frames, so a train that never reaches a choice fails
        // here instead of hanging the test.
        ASSERT_TRUE(controller->mPlayerTrainDelegete->IsWaitingAtJunction());
        const auto ranked = controller->mPlayerTrainDelegete->RankedCandidates();
        EXPECT_GE(ranked.size(), 2u);
        // Each way on is some swipe's pick.
        std::set<int> picked;
        // A negative index means the swipe picks nothing, and several swipes may pick the same
        // branch, so keys are gathered in a set. With ways on 1 and 2, left giving 1 and right
        // giving 2 is enough, whatever up and down give. A smaller set means some branch cannot be
        // reached by any swipe.
        for (int swipe :
             {Tovric::SwipeCode::Left, Tovric::SwipeCode::Right, Tovric::SwipeCode::Up, Tovric::SwipeCode::Down})
            if (const int i = Tovric::JunctionChoice::Choose(ranked, swipe); i >= 0) picked.insert(ranked[i].key);
        EXPECT_EQ(picked.size(), ranked.size());
    }
}

// A sound little level: a lead-in up to junction A, and two ways round back to S.
const char* kSound = R"(scene Stage_9
junction S (0 -40): 34 1 2
junction A (0 0): 34 1 2
branch 34: S A
branch 1: A (-10 0) (-10 -40) S
branch 2: A (10 0) (10 -40) S
trees 1 every 4
train 34 head 3
camera x 0 height 48.5 back 28 pitch 60
)";

// One way of spoiling kSound and the message it must bring. Numbers in the messages count lines
// from "scene Stage_9" as 1, so the trees stand on 7, the train on 8 and the camera on 9; a line
// added to kSound shifts them all.
struct Fault {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;  // line replaced by lines
    std::string message;                                     // expected among the reasons
};

class LevelToolFaultTest : public ::testing::TestWithParam<Fault> {};

// Each case starts from the sound level, so the edits are the only cause of the refusal.
TEST_P(LevelToolFaultTest, IsRefusedNamingWhatAndWhere) {
    const Fault& f = GetParam();
    std::string text = kSound;
    for (const auto& [line, replacement] : f.edits) {
        const size_t at = text.find(line);
        // Stops a case whose text no longer occurs in kSound, which would otherwise make replace
        // throw.
        ASSERT_NE(at, std::string::npos) << line;
        text.replace(at, line.size(), replacement);
    }
    const std::string dir = test::MakeTempDir("levelgen-fault");
    test::WriteText(dir + "/bad.level", text);
    const test::CommandResult r = Levelgen("--out " + dir + "/out " + dir + "/bad.level");
    EXPECT_EQ(r.code, 1) << r.out;
    // Looks for the message anywhere in the output, as one fault may bring several. A branch 1
    // that stops short of S is reported, and so is junction S for listing a branch that does not
    // end there.
    EXPECT_NE(r.out.find(f.message), std::string::npos) << f.name << ":\n" << r.out;
    // A refused level must leave no scene behind, since a half-right file could be taken for a
    // good one.
    EXPECT_FALSE(fs::exists(dir + "/out/Stage_9.json")) << f.name;
    fs::remove_all(dir);
}

// The numbers come from the geometry. A branch leaving A at (0 0) for (10 10) has a bearing of 45
// degrees, midway between up and right. One leaving for (-10 3) lies at about -73, nearest to
// left, where branch 1 already goes. The camera height is 28 times the tangent of 60 degrees,
// about 48.5, so 70 is refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelToolFaultTest,
    ::testing::Values(
        Fault{"branch end without a junction",
              {{"branch 1: A (-10 0) (-10 -40) S", "branch 1: A (-10 0) (-10 -40)"}},
              "bad.level:5: branch 1 ends at (-10 -40), which is no junction"},
        Fault{"junction listing a branch that neither starts nor ends there",
              {{"trees 1", "junction C (40 0): 2\ntrees 1"}},
              "bad.level:7: junction C lists branch 2, which neither starts nor ends there"},
        Fault{"branch ending at a junction that does not list it",
              {{"junction S (0 -40): 34 1 2", "junction S (0 -40): 34 1"}},
              "bad.level:6: branch 2 ends at junction S, which does not list it"},
        Fault{"branch with one node",
              {{"trees 1", "branch 5: A\ntrees 1"}},
              "bad.level:7: branch 5 has 1 node; a branch needs at least two"},
        Fault{"repeated key",
              {{"trees 1", "branch 1: A (-10 0) (-10 -40) S\ntrees 1"}},
              "bad.level:7: branch key 1 is used twice (first at"},
        Fault{"junction in the middle of a branch",
              {{"branch 1: A (-10 0) (-10 -40) S", "branch 1: A (-10 0) S (-10 -40) S"}},
              "junction S is in the middle of branch 1"},
        Fault{"dead end",
              {{"junction S (0 -40): 34 1 2", "junction S (0 -40): 34 1\njunction D (10 -40): 2"},
               {"branch 2: A (10 0) (10 -40) S", "branch 2: A (10 0) D"}},
              "a train arriving at junction D on branch 2 has no branch to go on by"},
        Fault{"two branches leaving one way",
              {{"branch 2: A (10 0) (10 -40) S", "branch 2: A (-10 3) (10 -40) S"}},
              "branches 1 and 2 both leave junction A left"},
        Fault{"branch leaving between two ways",
              {{"branch 2: A (10 0) (10 -40) S", "branch 2: A (10 10) (10 -40) S"}},
              "branch 2 leaves junction A at a bearing of 45 degrees"},
        Fault{"train off the lead-in",
              {{"train 34 head 3", "train 1 head 3"}},
              "bad.level:8: the train starts on branch 1; it must start on the lead-in, 34"},
        Fault{"train longer than its track",
              {{"train 34 head 3", "train 34 head 20"}},
              "bad.level:8: the train's tail runs off the start of branch 34"},
        Fault{"pickups on top of each other",
              {{"trees 1 every 4", "trees 1 every 1"}},
              "bad.level:7: a pickup stands within"},
        Fault{"malformed point",
              {{"junction S (0 -40)", "junction S (0)"}},
              "bad.level:2: a point is (x z) or (x y z), found 1 numbers"},
        Fault{"unknown statement", {{"trees 1", "tunnel 1\ntrees 1"}}, "bad.level:7: unknown statement 'tunnel'"},
        Fault{"track wider than the narrowest view",
              {{"branch 2: A (10 0) (10 -40) S", "branch 2: A (20 0) (20 -40) S"}},
              "bad.level:6: branch 2 leaves the view at ("},
        Fault{"camera far from the height it settles at",
              {{"camera x 0 height 48.5", "camera x 0 height 70"}},
              "bad.level:9: a camera 28 back at a pitch of 60 settles 48.5 above the head, not 70"},
        Fault{"gold in a normal stage",
              {{"trees 1 every 4", "trees 1 every 4\ngold 2 every 4"}},
              "bad.level:8: gold pieces in a Stage level are never paid"},
        Fault{"scene named for another kind",
              {{"scene Stage_9", "scene Stage_9\nkind Gold"}},
              "a Gold level's scene is named Gold_<number>, not Stage_9"}),
    test::ByName);

}  // namespace
