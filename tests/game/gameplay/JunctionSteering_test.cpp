/*
 * Drives the junction steering by direct calls, with no frames stepped. Junction builds a network,
 * Arrival packs pointers into it, trainAtSharedNode either sends the train on or stops it, and
 * TrainContinue then tries a swipe against the ranked candidates. Outcomes are read mainly from
 * the train's IsActive flag, the head's _BranchKey and the stops counter. Junction has to run
 * before Arrival, and a swipe has nothing to continue from until an arrival has stopped the train.
 */
#include <cmath>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/SwipeCode.h"
#include "game/track/Veltra.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using Tovric::BranchBearing;
using Tovric::PlayerTrainDelegete;
using Tovric::SwipeCode;

// A junction at the origin with a branch arriving from behind (key 1) and candidate branches
// leaving it at given bearings; the player's train stands with its head on the junction.
class JunctionSteeringTest : public test::TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        steering = engine->CreateObject("Steering")->AddComponent<PlayerTrainDelegete>();
        steering->OnStopAtPos = [this] { ++stops; };
    }

    // A fresh network: candidate keys with their bearings. Every other branch runs into the
    // junction rather than out of it, so both ends are probed; its control node next to the
    // junction lies at the bearing, its far end beyond.
    void Junction(const std::vector<BranchBearing>& candidates) {
        // Replacing the network destroys the previous one, so arrival data built from it is left
        // with dangling pointers. Build a new Arrival after each call.
        network = std::make_unique<VeltraData>();
        VeltraData& data = *network;
        junction = Point(glm::vec3(0));
        AddBranch(data, 1, {Free(glm::vec3(0, 0, -20)), Free(junction)});
        std::vector<int> connected{1};
        bool reversed = false;
        for (const BranchBearing& c : candidates) {
            const float r = glm::radians(c.angle);
            // Bearings run from +Z towards +X: 0 gives (0, 0, 10), 90 gives (10, 0, 0) and -90
            // gives (-10, 0, 0), so negative angles lie to the left.
            const glm::vec3 probe(10 * std::sin(r), 0, 10 * std::cos(r));
            // Here the junction is the branch's last node, so its bearing has to be read from the
            // node before the end; the node at twice the distance keeps the same direction.
            if (reversed)
                AddBranch(data, c.key, {Free(probe * 2.0f), Free(probe), Free(junction)});
            else
                AddBranch(data, c.key, {Free(junction), Free(probe)});
            reversed = !reversed;
            connected.push_back(c.key);
        }
        AddJunction(data, Free(junction), connected);
        Train& t = AddTrain(data, {Wagon(1, 20)});
        // No frame runs in these tests to place the car, so the head is put on the junction by
        // hand.
        t.Wagons[0].FollowerGO->GetTransform().SetPosition(glm::vec3(0));
    }
    // The result borrows from the current network and owns only the keys. The keys are passed
    // separately from the junction's connected list, so a test can offer fewer branches than the
    // junction has, or another order.
    TrainAtSharedNodeData Arrival(std::vector<int> keys) {
        TrainAtSharedNodeData d;
        d.Train = &network->Trains[0];
        d.TrainHeadWagon = &network->Trains[0].Wagons[0];
        d.VeltraData = network.get();
        d.SharedNode = &network->SharedNodes[0];
        d.AvailableBranchesKeys = std::move(keys);
        return d;
    }
    Train& PlayerTrain() { return network->Trains[0]; }
    static std::vector<int> Keys(const std::vector<BranchBearing>& c) {
        std::vector<int> keys;
        for (const auto& b : c) keys.push_back(b.key);
        return keys;
    }

    std::unique_ptr<VeltraData> network;
    PlayerTrainDelegete* steering = nullptr;
    eng::SceneObject* junction = nullptr;
    int stops = 0;
};

// Candidates are in the order offered, ranked in the order and with the angles expected back. An
// empty choice means that the swipe leaves the train standing.
struct ChoiceCase {
    const char* name;
    std::vector<BranchBearing> candidates;
    std::vector<BranchBearing> ranked;
    std::optional<int> left, right, up, down;  // the key each swipe takes, if any
};

TEST_F(JunctionSteeringTest, SwipesRankTheCandidatesAndTakeTheBestMatchEarlierFirst) {
    // The smaller turn ranks first on either side: 2, -85, 95. Equal turns of 20 and -20 put the
    // left one first. Bearings of -172 and 175 are both reported as 180, yet the nearer, key 4,
    // still leads. In the last case a right swipe fits both 60 and 120 and takes key 1 because it
    // ranks first; up fits only 60 and down only 120.
    const std::vector<ChoiceCase> cases = {
        {"ahead, left, right", {{5, 2}, {8, -85}, {9, 95}}, {{5, 2}, {8, -85}, {9, 95}}, 8, 9, 5, std::nullopt},
        {"two straight back", {{3, 175}, {4, -172}}, {{4, 180}, {3, 180}}, std::nullopt, std::nullopt, std::nullopt, 4},
        {"two near ahead", {{6, 20}, {7, -20}}, {{7, -20}, {6, 20}}, std::nullopt, std::nullopt, 7, std::nullopt},
        {"overlapping ranges", {{1, 60}, {2, 120}}, {{1, 60}, {2, 120}}, std::nullopt, 1, 1, 2},
    };
    for (const ChoiceCase& c : cases) {
        for (int direction : {SwipeCode::Left, SwipeCode::Right, SwipeCode::Up, SwipeCode::Down}) {
            SCOPED_TRACE(testing::Message() << c.name << ", swipe " << SwipeCode::Name(direction));
            stops = 0;
            // Key 1 arrives here, so a candidate keyed 1 gets its own key space.
            std::vector<BranchBearing> candidates = c.candidates;
            std::vector<BranchBearing> ranked = c.ranked;
            auto shift = [](int k) { return k + 100; };
            for (auto& b : candidates) b.key = shift(b.key);
            for (auto& b : ranked) b.key = shift(b.key);
            // Rebuilt for each swipe, since a matching one restarts the train and moves its head
            // off branch 1.
            Junction(candidates);
            steering->trainAtSharedNode(Arrival(Keys(candidates)));
            ASSERT_FALSE(PlayerTrain().IsActive);
            EXPECT_EQ(1, stops);

            const std::vector<BranchBearing> got = steering->RankedCandidates();
            ASSERT_EQ(ranked.size(), got.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(ranked[i].key, got[i].key) << "position " << i;
                EXPECT_NEAR(ranked[i].angle, got[i].angle, 1e-3f) << "position " << i;
            }

            const std::optional<int> expected = direction == SwipeCode::Left    ? c.left
                                                : direction == SwipeCode::Right ? c.right
                                                : direction == SwipeCode::Up    ? c.up
                                                                                : c.down;
            steering->TrainContinue(direction);
            Follower& head = PlayerTrain().Wagons[0];
            if (expected) {
                EXPECT_TRUE(PlayerTrain().IsActive);
                EXPECT_EQ(shift(*expected), head._BranchKey);
            } else {
                EXPECT_FALSE(PlayerTrain().IsActive);
                EXPECT_EQ(1, head._BranchKey);
            }
        }
    }
}

TEST_F(JunctionSteeringTest, DiagonalAndOtherSwipesNeverSendTheTrainOn) {
    // Each diagonal has a branch at exactly its bearing, so a refusal cannot come from a lack of
    // candidates.
    Junction({{20, 0}, {21, 45}, {22, -45}, {23, 135}, {24, -135}});
    steering->trainAtSharedNode(Arrival({20, 21, 22, 23, 24}));
    for (int code : {SwipeCode::None, SwipeCode::UpLeft, SwipeCode::UpRight, SwipeCode::DownLeft, SwipeCode::DownRight,
                     SwipeCode::Other, SwipeCode::All}) {
        steering->TrainContinue(code);
        EXPECT_FALSE(PlayerTrain().IsActive) << SwipeCode::Name(code);
    }
    // The refused swipes must not use up the stop: the train can still be sent on.
    steering->TrainContinue(SwipeCode::Up);
    EXPECT_TRUE(PlayerTrain().IsActive);
}

TEST_F(JunctionSteeringTest, OneCandidateOrThePairWithTheLeadInPassesWithoutStopping) {
    Junction({{12, 0}, {34, 90}});
    for (const std::vector<int>& keys : std::vector<std::vector<int>>{{12}, {34, 12}, {12, 34}}) {
        SCOPED_TRACE(testing::Message() << "candidates " << keys.size() << ", first " << keys[0]);
        // The previous round left the head on 12; without this reset the check below could pass
        // with no branch chosen.
        PlayerTrain().Wagons[0]._BranchKey = 1;
        steering->trainAtSharedNode(Arrival(keys));
        EXPECT_TRUE(PlayerTrain().IsActive);
        EXPECT_EQ(12, PlayerTrain().Wagons[0]._BranchKey);
    }
    EXPECT_EQ(0, stops);
    EXPECT_TRUE(eng::Log::Contains("SetFollowerBranchKey 1:12"));
    EXPECT_TRUE(eng::Log::Contains("SetFollowerBranchKey 2:12"));
    // Nothing was recorded, so a swipe has nothing to continue from.
    EXPECT_FALSE(steering->IsWaitingAtJunction());
}

// Key 10 lies straight ahead throughout, so an upward swipe would have a match if the junction
// were still open to it.
TEST_F(JunctionSteeringTest, ASwipeWhileRunningOrAfterLeavingTheJunctionChangesNothing) {
    Junction({{10, 0}, {11, 90}});
    steering->trainAtSharedNode(Arrival({10, 11}));
    steering->TrainContinue(SwipeCode::Right);
    ASSERT_EQ(11, PlayerTrain().Wagons[0]._BranchKey);
    const float progress = PlayerTrain().Wagons[0].Progress;

    steering->TrainContinue(SwipeCode::Up);  // running
    EXPECT_EQ(11, PlayerTrain().Wagons[0]._BranchKey);

    // Stopped again away from the junction (a crash, the win): the old junction is history.
    PlayerTrain().IsActive = false;
    // IsActive is false here just as it is during a wait at the junction, so that flag alone
    // cannot tell the two stops apart.
    steering->TrainContinue(SwipeCode::Up);
    EXPECT_FALSE(PlayerTrain().IsActive);
    EXPECT_EQ(11, PlayerTrain().Wagons[0]._BranchKey);
    EXPECT_EQ(progress, PlayerTrain().Wagons[0].Progress);
}

TEST_F(JunctionSteeringTest, EnablingHandsTheLeadInToTheTrackAndSubscribesOnce) {
    // SetUp added the component enabled, so it is switched off first to show that disabling drops
    // its subscription. The listener list and TrainClass::mExcludeBranch are static, shared beyond
    // this one component.
    steering->SetEnabled(false);
    EXPECT_EQ(0u, TrainClass::TrainAtSharedNode.ListenerCount());
    // Set before enabling, because that is when the value is handed over to the static field.
    steering->mExcludeBranch = 7;
    steering->SetEnabled(true);
    EXPECT_EQ(7, TrainClass::mExcludeBranch);
    EXPECT_EQ(1u, TrainClass::TrainAtSharedNode.ListenerCount());
}

}  // namespace
