/*
 * Drives trains over small networks and checks where the wagons end up: on which branch, how far
 * along and facing which way. Some tests call TrainClass::Follow for a whole step; others place a
 * wagon past a branch end and call AtBranchFork directly, so the outcome depends on the overshoot
 * alone. The choice of branch is also tested by itself, through AvailableBranches and OwnPick.
 * Wagons are listed tail first and head last, and the head has to take a junction before those
 * behind it. Keyboard input, the excluded branch and the arrival listeners are static state, which
 * the fixture resets around each test.
 */
#include "game/track/FollowerClass.h"
#include "tests/game/track/TrackFixture.h"

namespace {

class TrainMovementTest : public test::TrackTest {
protected:
    // Branch 1 runs from A to the junction J, 10 long.
    void SetUp() override {
        TrackTest::SetUp();
        j = Point({0, 0, 10});
        AddBranch(data, 1, {Free(glm::vec3(0)), Free(j)});
    }
    float Length(int key) const { return data.DictBranches.At(key).BranchDistance; }

    VeltraData data;
    // Branches and junctions meet at J by using this same object, not by having equal positions.
    eng::SceneObject* j = nullptr;
};

TEST_F(TrainMovementTest, OvershootCarriesIntoTheNextBranchAtEitherKindOfEntry) {
    for (bool startsAtJunction : {true, false}) {
        SCOPED_TRACE(startsAtJunction ? "branch starts at the junction" : "branch ends at the junction");
        // Both passes use the same network, so the first pass's branches, junctions and trains
        // must go before keys 1 and 2 are added again.
        data.DictBranches.Clear();
        data.SharedNodes.clear();
        data.Trains.clear();
        AddBranch(data, 1, {Free(glm::vec3(0)), Free(j)});
        eng::SceneObject* far = Point({0, 0, 30});
        AddBranch(data, 2,
                  startsAtJunction ? std::vector<Node>{Free(j), Free(far)} : std::vector<Node>{Free(far), Free(j)});
        AddJunction(data, Free(j), {1, 2});
        // Index 1 is the head, 0.3 past the end of branch 1; the tail at 9.5 is still short of it.
        Train& t = AddTrain(data, {Wagon(1, 9.5f), Wagon(1, Length(1) + 0.3f)});

        TrainClass::AtBranchFork(data, StepOf(t, 1));
        // Entering at the start, the overshoot counts up from 0. Entering at the end, it counts
        // down from the length, 20 - 0.3 = 19.7, and the wagon runs in reverse.
        const float expected = startsAtJunction ? 0.3f : Length(2) - 0.3f;
        EXPECT_EQ(2, t.Wagons[1]._BranchKey);
        EXPECT_EQ(!startsAtJunction, t.Wagons[1].Reverse);
        EXPECT_NEAR(expected, t.Wagons[1].Progress, 1e-5f);

        // The trailing wagon arrives later and follows the head's branch, entering the same way.
        t.Wagons[0].Progress = Length(1) + 0.3f;
        TrainClass::AtBranchFork(data, StepOf(t, 0));
        EXPECT_EQ(2, t.Wagons[0]._BranchKey);
        EXPECT_EQ(!startsAtJunction, t.Wagons[0].Reverse);
        EXPECT_NEAR(expected, t.Wagons[0].Progress, 1e-5f);
    }
}

TEST_F(TrainMovementTest, ADeadEndStopsTheHeadAtTheEndAndKeepsTheSpacing) {
    // The tail still runs back along branch 1 towards J (entered at its far end); the head and
    // the middle wagon run on branch 2 from J to a dead end at Q.
    data.DictBranches.Clear();
    AddBranch(data, 1, {Free(j), Free(glm::vec3(0, 0, 0))});
    AddBranch(data, 2, {Free(j), Free(glm::vec3(0, 0, 20))});
    AddJunction(data, Free(j), {1, 2});
    const float end = Length(2);
    // A step would be 0.5 / 60, about 0.0083, but the head has just 0.003 left, and that becomes
    // the move for the whole train. The tail runs in reverse, so its progress falls to 0.297 while
    // the middle wagon's rises to 0.203.
    Train& t = AddTrain(data, {Wagon(1, 0.3f, true), Wagon(2, 0.2f), Wagon(2, end - 0.003f)});
    // Drive and input start above zero, so the zeros checked below must come from the stop itself.
    t.KeyGravity = 0.7f;
    VeltraData::KeyboardInputValue = 1;
    const std::vector<float> before{0.3f, 0.2f, end - 0.003f};

    TrainClass::Follow(data);
    EXPECT_TRUE(t.IsEndRoad);
    EXPECT_EQ(0.0f, t.KeyGravity);
    EXPECT_EQ(0.0f, VeltraData::KeyboardInputValue);
    // Exactly the end, not merely close to it: the head is set to the branch length.
    EXPECT_EQ(end, t.Wagons[2].Progress);
    // Each wagon ends up the same way further along its own direction of travel.
    EXPECT_NEAR(0.003f, before[0] - t.Wagons[0].Progress, 1e-6f);
    EXPECT_NEAR(0.003f, t.Wagons[1].Progress - before[1], 1e-6f);

    // And there it stays.
    const Train stopped = t;
    TrainClass::Follow(data);
    // Exact comparison again, as a stopped train must not creep from step to step.
    for (size_t i = 0; i < t.Wagons.size(); ++i) EXPECT_EQ(stopped.Wagons[i].Progress, t.Wagons[i].Progress);
}

TEST_F(TrainMovementTest, ALoopedNetworkWrapsRound) {
    VeltraData loop;
    loop.IsLooped = true;
    std::vector<Node> corners;
    for (const glm::vec3& c : {glm::vec3(0), glm::vec3(2.5f, 0, 0), glm::vec3(2.5f, 0, 2.5f), glm::vec3(0, 0, 2.5f)})
        corners.push_back(Free(c));
    AddBranch(loop, 1, corners);
    ASSERT_NEAR(10.0f, loop.DictBranches.At(1).BranchDistance, 1e-5f);
    struct Case {
        float progress;
        bool reverse;
        float after;
    };
    // A forward wagon past the end loses one length: 10.2 - 10 = 0.2. A reversing one past the
    // start gains one: -0.2 + 10 = 9.8. The network has no junction, so the wrap rests on
    // IsLooped.
    for (const Case& c : {Case{10.2f, false, 0.2f}, Case{-0.2f, true, 9.8f}}) {
        Train& t = AddTrain(loop, {Wagon(1, c.progress, c.reverse)});
        TrainClass::AtBranchFork(loop, StepOf(t, 0));
        EXPECT_NEAR(c.after, t.Wagons[0].Progress, 1e-5f);
        EXPECT_EQ(c.reverse, t.Wagons[0].Reverse);
        EXPECT_FALSE(t.IsEndRoad);
    }
}

TEST_F(TrainMovementTest, TheSpeedFactorUnderTheHeadSetsTheWholeTrainsPaceUnlessSpeedIsConstant) {
    data.DictBranches.Clear();
    // Factors are equal at both ends of the first and last segments, so the small moves made there
    // do not change them: 100 around the tail at 5, 50 around the head at 25. The blend from 100
    // to 50 lies between the wagons.
    AddBranch(data, 1,
              {Free(glm::vec3(0, 0, 0), 100), Free(glm::vec3(0, 0, 10), 100), Free(glm::vec3(0, 0, 20), 50),
               Free(glm::vec3(0, 0, 30), 50)});
    for (bool constant : {false, true}) {
        SCOPED_TRACE(constant ? "constant speed" : "speed factors");
        data.ConstantSpeed = constant;
        // A new train gives both modes the same starting positions.
        data.Trains.clear();
        Train& t = AddTrain(data, {Wagon(1, 5), Wagon(1, 25)});  // tail at factor 100, head at 50
        TrainClass::Follow(data);  // places the head, so its factor is known for the whole step
        const float tail = t.Wagons[0].Progress, head = t.Wagons[1].Progress;
        TrainClass::Follow(data);
        // The full step is about 0.0083. The head's factor of 50 halves it to about 0.0042 for the
        // tail as well, although the tail stands at 100; different paces would change the gap
        // between them.
        const float full = t.Speed * kDt;
        EXPECT_NEAR(constant ? full : full / 2, t.Wagons[0].Progress - tail, 1e-6f);
        EXPECT_NEAR(constant ? full : full / 2, t.Wagons[1].Progress - head, 1e-6f);
    }
}

TEST_F(TrainMovementTest, TheExcludedBranchIsNeverOffered) {
    AddBranch(data, 34, {Free(j), Free(glm::vec3(-10, 0, 10))});
    AddBranch(data, 12, {Free(j), Free(glm::vec3(10, 0, 10))});
    SharedNode& junction = AddJunction(data, Free(j), {1, 34, 12});
    // The arriving branch is left out and the others keep the junction's order.
    EXPECT_EQ((std::vector<int>{34, 12}), FollowerClass::AvailableBranches(data, 1, junction));
    TrainClass::mExcludeBranch = 34;
    EXPECT_EQ((std::vector<int>{12}), FollowerClass::AvailableBranches(data, 1, junction));

    std::vector<TrainAtSharedNodeData> calls;
    std::vector<int> keyDuringCall;
    TrainClass::TrainAtSharedNodeDelegate handler([&](TrainAtSharedNodeData d) {
        calls.push_back(d);
        // Read during the call, because TrainHeadWagon points at the live wagon and would show the
        // new key afterwards.
        keyDuringCall.push_back(d.TrainHeadWagon->_BranchKey);
    });
    TrainClass::add_TrainAtSharedNode(handler);
    Train& t = AddTrain(data, {Wagon(1, Length(1) + 0.01f)});
    // With 34 excluded, 12 is the sole candidate, so the junction's random pick has one possible
    // outcome.
    TrainClass::AtBranchFork(data, StepOf(t, 0));
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ((std::vector<int>{12}), calls[0].AvailableBranchesKeys);
    EXPECT_EQ(&t, calls[0].Train);
    // Compared by address: the listener is given the junction stored in the network, not a copy.
    EXPECT_EQ(&data.SharedNodes[0], calls[0].SharedNode);
    // Listeners are told before the wagon changes branch: it is still on 1 here and on 12 once
    // AtBranchFork returns.
    EXPECT_EQ(1, keyDuringCall[0]);
    EXPECT_EQ(12, t.Wagons[0]._BranchKey);

    // Removed by equality, the handler hears no more arrivals.
    TrainClass::remove_TrainAtSharedNode(TrainClass::TrainAtSharedNodeDelegate(handler));
    // Back just past the end of branch 1, so that a second arrival really takes place.
    t.Wagons[0] = Wagon(1, Length(1) + 0.01f);
    TrainClass::AtBranchFork(data, StepOf(t, 0));
    EXPECT_EQ(1u, calls.size());
}

TEST_F(TrainMovementTest, ASmoothJunctionLetsTrainsPassStraightThroughButNeverTurnBack) {
    // One node record shared by the three branches at J: it ends 1 and 3 and starts 2.
    const Node shared = Smooth(j, {0, 0, 9}, {0, 0, 11});
    AddBranch(data, 2, {shared, Free(glm::vec3(0, 0, 30))});
    AddBranch(data, 3, {Free(glm::vec3(10, 0, 0)), shared});
    // SetUp gave branch 1 a free node at J; swapping the node changes the samples only after the
    // rebuild below.
    data.DictBranches.At(1).Nodes.back() = shared;
    SplineCreationClass::UpdateBranch(data, data.DictBranches.At(1));
    SharedNode& junction = AddJunction(data, shared, {1, 2, 3});

    struct Case {
        NodeType type;
        int arriving;
        std::vector<int> offered;
    };
    // Through a smooth point a train goes from a branch that ends there to one that starts there,
    // or the other way round: 1 and 3 lead to 2, and 2 leads to either. From 1 to 3 it would have
    // to double back, so 3 is not offered. A free junction offers all but the arriving branch.
    const Case cases[] = {{NodeType::Smooth, 1, {2}},
                          {NodeType::Smooth, 3, {2}},
                          {NodeType::Smooth, 2, {1, 3}},
                          {NodeType::Free, 1, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arriving on " << c.arriving << (c.type == NodeType::Free ? ", free" : ""));
        // Changing the junction's own node record is enough to switch the rule; the nodes in the
        // branches stay smooth throughout.
        junction.Node._Type = c.type;
        EXPECT_EQ(c.offered, FollowerClass::AvailableBranches(data, c.arriving, junction));
    }

    junction.Node._Type = NodeType::Smooth;
    Train& t = AddTrain(data, {Wagon(1, Length(1) + 0.3f)});
    TrainClass::AtBranchFork(data, StepOf(t, 0));
    EXPECT_EQ(2, t.Wagons[0]._BranchKey);
    EXPECT_FALSE(t.Wagons[0].Reverse);
    EXPECT_NEAR(0.3f, t.Wagons[0].Progress, 1e-5f);
}

TEST_F(TrainMovementTest, TheTracksOwnPickAtAJunction) {
    SharedNode defined;
    defined._Type = SharedNodeType::Defined;
    defined._Forward = 5;
    defined._Left = 6;
    defined._Right = 7;
    defined._Backward = 8;
    SharedNode random;
    SharedNode unknown;
    // A junction type without a rule of its own, for which the pick is 0 and not a candidate.
    unknown._Type = static_cast<SharedNodeType>(5);
    struct Case {
        const SharedNode* junction;
        std::vector<int> candidates;
        int pick;
    };
    // A defined junction goes by its directions, not by the candidates' order: forward 5 wins
    // although 6 is listed first, and left 6 wins over right 7. Backward 8 is taken, and if no
    // direction matches, the first candidate is. Without candidates the answer is the current
    // branch, 1. Random gets a single candidate to keep its result predictable.
    const Case cases[] = {
        {&defined, {6, 5}, 5}, {&defined, {7, 6}, 6}, {&defined, {8, 9}, 8}, {&defined, {9, 10}, 9},
        {&defined, {}, 1},     {&random, {4}, 4},     {&random, {}, 1},      {&unknown, {4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.candidates));
        EXPECT_EQ(c.pick, FollowerClass::OwnPick(*c.junction, c.candidates, 1));
    }
}

TEST_F(TrainMovementTest, BranchChangesFireTheEventsWhoseConditionsMatch) {
    AddBranch(data, 2, {Free(j), Free(glm::vec3(0, 0, 30))});
    SharedNode& junction = AddJunction(data, Free(j), {1, 2});
    Train& t = AddTrain(data, {Wagon(1, Length(1) + 0.1f)});
    int trainFired = 0, otherFired = 0, wagonFired = 0;
    VeltraEvent onTwo, onThree, wagonEvent;
    // A condition reads old key, semicolon, new key. One match in the list is enough, and the
    // event fires once.
    onTwo.Conditions = {"9;9", "1;2"};
    onTwo.MyEvents.AddListener([&] { ++trainFired; });
    // "11;2" contains the text "1;2", so this event would fire if keys were compared as part of a
    // string and not whole.
    onThree.Conditions = {"1;3", "11;2"};
    onThree.MyEvents.AddListener([&] { ++otherFired; });
    // The events are copied in here, listeners included, so they must be complete before this
    // line.
    t.Events = {onTwo, onThree};
    TrainClass::AtBranchFork(data, StepOf(t, 0));
    EXPECT_EQ(1, trainFired);
    EXPECT_EQ(0, otherFired);

    wagonEvent.Conditions = {"2;1"};
    wagonEvent.MyEvents.AddListener([&] { ++wagonFired; });
    t.Wagons[0].Events = {wagonEvent};
    // The fork left the wagon on branch 2, so moving it to 1 matches "2;1" in the wagon's own
    // events.
    FollowerClass::SetFollowerBranchKey(data, junction, t.Wagons[0], 1);
    EXPECT_EQ(1, wagonFired);
    EXPECT_EQ(1, t.Wagons[0]._BranchKey);
}

}  // namespace
