/*
 * Runs the train track frame by frame on small branches built in code and checks where trains and
 * simple followers end up. A test first fills the track's VeltraData with branches, junctions,
 * trains or followers, then lets frames pass. The first frame samples the geometry and places the
 * wagons with one extra step, so expected distances are measured after it or count that step.
 * Trains take a number of steps a frame set by mTrainClassSpeed, simple followers take two of
 * their own Speed. References into the data stay valid only while its vectors are not resized.
 */
#include "game/track/Veltra.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "game/track/FollowerClass.h"
#include "game/track/TrackView.h"
#include "tests/game/track/TrackFixture.h"

namespace {

class VeltraTest : public test::TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        track = engine->CreateObject("Track")->AddComponent<Veltra>();
    }
    VeltraData& Data() { return track->VeltraData; }
    // Nodes are sampled when the track starts, so branches here are only described.
    void Describe(int key, std::vector<Node> nodes) { Data().DictBranches.Add(key, Branch{}).Nodes = std::move(nodes); }
    // The first call fills Trains[0], the slot the track takes for the player's train. Tests about
    // simple followers therefore pass an empty wagon list just to have it filled. The reference
    // returned dies when another train is added.
    Train& PlayerTrain(std::vector<Follower> wagons) {
        Train t;
        t.Wagons = std::move(wagons);
        t.IsActive = true;
        Data().Trains.push_back(std::move(t));
        return Data().Trains.back();
    }

    Veltra* track = nullptr;
};

TEST_F(VeltraTest, EachFrameRunsTwoStepsPerUnitOfSpeedAtHalfAUnitAStep) {
    for (int speed : {0, 1, 20}) {
        SCOPED_TRACE(testing::Message() << "mTrainClassSpeed " << speed);
        // A new track for each speed, so that each case starts from progress 0 and needs its own
        // first frame.
        track = engine->CreateObject("Track")->AddComponent<Veltra>();
        Describe(1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 1000))});
        track->mTrainClassSpeed = speed;
        Train& t = PlayerTrain({Wagon(1, 0)});
        // A value other than 0.5, to show that the track overwrites the train's Speed, even with
        // mTrainClassSpeed 0.
        t.Speed = 7;
        Frames(1);  // start: geometry, and one step to place the train
        const float before = t.Wagons[0].Progress;
        Frames(1);
        EXPECT_EQ(0.5f, t.Speed);
        // A frame runs 2 * speed steps of 0.5 * kDt: at speed 20 that is 40 steps and 20 * kDt of
        // track, at speed 0 no movement.
        EXPECT_NEAR(speed * kDt, t.Wagons[0].Progress - before, 1e-4f);
        eng::Destroy(track->GetObject());
    }
}

TEST_F(VeltraTest, AHandlerStopsTheTrainAtAJunctionAndSendsItOnItsOwnChoice) {
    // A lead-in branch 1 to junction J, and two ways on: 2 straight ahead, 3 to the right.
    eng::SceneObject* j = Point({0, 0, 10});
    // The end of 1, the starts of 2 and 3 and the shared node all use the one object j, so the
    // branches meet exactly at J.
    Describe(1, {Free(glm::vec3(0)), Free(j)});
    Describe(2, {Free(j), Free(glm::vec3(0, 0, 40))});
    Describe(3, {Free(j), Free(glm::vec3(30, 0, 10))});
    SharedNode junction;
    junction.Node = Free(j);
    junction.ConnectedBranches = {1, 2, 3};
    Data().SharedNodes.push_back(junction);
    std::vector<Follower> wagons;
    // Wagons at 6, 6.5, 7, 7.5 and 8 on a lead-in ten units long. The last in the list is the
    // head, two units short of J.
    for (int i = 0; i < 5; ++i) wagons.push_back(Wagon(1, 6.0f + 0.5f * i));
    Train& t = PlayerTrain(wagons);
    track->mTrainClassSpeed = 20;

    TrainAtSharedNodeData stop;
    int arrivals = 0;
    TrainClass::TrainAtSharedNodeDelegate handler([&](TrainAtSharedNodeData d) {
        ++arrivals;
        // With fewer than two ways on there is nothing to choose, so such an arrival is counted
        // but does not stop the train.
        if (d.AvailableBranchesKeys.size() < 2) return;
        d.Train->IsActive = false;
        stop = d;
    });
    TrainClass::add_TrainAtSharedNode(handler);
    for (int f = 0; f < 120 && t.IsActive; ++f) Frames(1);
    ASSERT_FALSE(t.IsActive);
    ASSERT_EQ(1, arrivals);
    // Branch 1 is missing because the head came in on it.
    EXPECT_EQ((std::vector<int>{2, 3}), stop.AvailableBranchesKeys);
    Follower& head = t.Wagons.back();
    // The event points into the train's own list, not at a copy, so the branch change made through
    // it below reaches the real head.
    EXPECT_EQ(&head, stop.TrainHeadWagon);

    // While it waits nothing moves, not even its objects.
    std::vector<glm::vec3> standing;
    for (const Follower& w : t.Wagons) standing.push_back(w.FollowerGO->GetTransform().Position());
    const std::vector<Follower> waiting = t.Wagons;
    Frames(30);
    for (size_t i = 0; i < t.Wagons.size(); ++i) {
        EXPECT_EQ(standing[i], t.Wagons[i].FollowerGO->GetTransform().Position());
        EXPECT_EQ(waiting[i].Progress, t.Wagons[i].Progress);
    }

    // The player picks the right-hand branch: the head leaves from the junction as far along as
    // it had run past it on the track's own pick, keeping its lead on the wagons.
    const float past = head.Progress;
    ASSERT_GT(past, 0.0f);
    FollowerClass::SetFollowerBranchKey(*stop.VeltraData, *stop.SharedNode, *stop.TrainHeadWagon, 3);
    EXPECT_EQ(3, head._BranchKey);
    EXPECT_FALSE(head.Reverse);
    EXPECT_EQ(past, head.Progress);
    t.IsActive = true;

    // The trailing wagons reach the junction one after another, tail last, and all take 3.
    std::vector<int> order;
    // A wagon's index is noted the first time it is seen off branch 1. Several may cross within
    // one frame, so the scan goes from 3 down to 0, nearest the head first; going upwards would
    // note such a group in reverse.
    for (int f = 0; f < 60 && order.size() < 4; ++f) {
        Frames(1);
        for (int i = 3; i >= 0; --i)
            if (t.Wagons[i]._BranchKey != 1 && std::find(order.begin(), order.end(), i) == order.end()) {
                EXPECT_EQ(3, t.Wagons[i]._BranchKey);
                order.push_back(i);
            }
    }
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), order);
    // Spacing survives the junction and the stop.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(0.5f, t.Wagons[i + 1].Progress - t.Wagons[i].Progress, 1e-4f);
    // Still 1: the four trailing wagons passed J without raising the event.
    EXPECT_EQ(1, arrivals);
}

TEST_F(VeltraTest, ASimpleFollowerRaisesItsStartEventLateAndRunsAlongItsBranch) {
    Describe(1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 100))});
    PlayerTrain({});
    Follower f = Wagon(1, 0);
    f.IsActive = true;
    f.Speed = 2;
    // Three frames fall short of this delay and ten go past it, which is why the counter is read
    // at those two points.
    f.OnAwakeDelayTime = 0.1f;
    int started = 0;
    f.OnAwakeEvent.AddListener([&] { ++started; });
    // push_back copies f, so the track moves the copy and the results have to be read back from
    // Data().
    Data().Followers.push_back(f);
    Frames(3);
    EXPECT_EQ(0, started);
    Frames(7);
    EXPECT_EQ(1, started);
    // Ten frames of two steps, and the placing step at start.
    const Follower& moved = Data().Followers[0];
    // The 2 here is f.Speed; the two steps a frame are already in 21 = 10 * 2 + 1.
    EXPECT_NEAR(21 * 2 * kDt, moved.Progress, 1e-4f);
    EXPECT_GT(moved.FollowerGO->GetTransform().Position().z, 0.0f);
}

TEST_F(VeltraTest, ASimpleFollowerTurnsRoundAtADeadEnd) {
    Describe(1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 10))});
    PlayerTrain({});
    // A hundredth of a unit before the end, so the first steps run over it.
    Follower f = Wagon(1, 9.99f);
    f.IsActive = true;
    Data().Followers.push_back(f);
    Frames(2);
    EXPECT_TRUE(Data().Followers[0].Reverse);
    EXPECT_LT(Data().Followers[0].Progress, 10.0f);
}

TEST_F(VeltraTest, TheKeyboardModeDrivesTheThrottleAndRaisesItsEvents) {
    Describe(1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 1000))});
    Train& t = PlayerTrain({Wagon(1, 0)});
    t._FollowerAnimation = FollowerAnimation::KeyboardInput;
    t.Acceleration = 3;
    t.BrakesForce = 6;
    t.KeyboardEvents = true;
    track->mTrainClassSpeed = 10;
    int moved = 0, idle = 0, space = 0;
    t.OnMoveEvent.AddListener([&] { ++moved; });
    t.IDLEEvent.AddListener([&] { ++idle; });
    t.SpaceEvent.AddListener([&] { ++space; });
    TrackKeys keys;
    // The source captures keys by reference, so changing keys between frames is what presses and
    // releases them.
    KeyboardThrottle::KeySource = [&] { return keys; };

    Frames(2);  // no key: the train stands
    EXPECT_EQ(0.0f, t.Wagons[0].Progress);
    EXPECT_EQ(0.0f, VeltraData::KeyboardInputValue);

    keys.Up = true;
    Frames(10);
    // The throttle grows by Acceleration * kDt a frame: ten frames at 3 give 30 * kDt.
    EXPECT_NEAR(30 * kDt, t.KeyGravity, 1e-5f);
    EXPECT_EQ(1.0f, VeltraData::KeyboardInputValue);
    // One call over ten frames with the key held: the event marks the start of moving, not each
    // frame of it.
    EXPECT_EQ(1, moved);
    const float rolling = t.Wagons[0].Progress;
    EXPECT_GT(rolling, 0.0f);

    keys = TrackKeys{};  // neutral: it coasts at the same throttle
    Frames(1);
    EXPECT_NEAR(30 * kDt, t.KeyGravity, 1e-5f);

    keys.Down = true;
    Frames(1);
    // One braked frame takes off BrakesForce * kDt, from 30 * kDt down to 24 * kDt.
    EXPECT_NEAR(24 * kDt, t.KeyGravity, 1e-5f);
    EXPECT_EQ(-1.0f, VeltraData::KeyboardInputValue);

    keys = TrackKeys{};
    keys.Space = true;
    Frames(1);
    keys.Space = false;
    // Space empties the throttle in one frame; braking at 6 * kDt a frame would need four.
    EXPECT_EQ(0.0f, t.KeyGravity);
    EXPECT_EQ(1, space);
    EXPECT_EQ(1, idle);
    const float halted = t.Wagons[0].Progress;
    Frames(3);
    EXPECT_EQ(halted, t.Wagons[0].Progress);
}

TEST_F(VeltraTest, TheTrackViewHoldsEachBranchsPolylineAndFollowsRebuilds) {
    auto* view = track->GetObject()->AddComponent<TrackView>();
    eng::SceneObject* end = Point({0, 0, 10});
    Describe(4, {Free(glm::vec3(0)), Free(end)});
    Describe(9, {Free(end), Free(glm::vec3(10, 0, 10)), Free(glm::vec3(10, 0, 20))});
    PlayerTrain({});
    Frames(1);
    ASSERT_EQ(2u, view->Polylines().size());
    EXPECT_EQ(4, view->Polylines()[0].BranchKey);
    EXPECT_EQ(Data().DictBranches.At(9).Vertices, view->Polylines()[1].Points);
    EXPECT_EQ(Data().DictBranches.At(9).Normals, view->Polylines()[1].Normals);

    end->GetTransform().SetPosition({0, 0, 12});
    // The nodes were sampled at the start, so after the object has moved the branches are sampled
    // again here. The view takes the new points over in the next frame.
    SplineCreationClass::UpdateAllBranches(Data());
    Frames(1);
    EXPECT_EQ(Data().DictBranches.At(4).Vertices, view->Polylines()[0].Points);
    EXPECT_FLOAT_EQ(12.0f, view->Polylines()[0].Points.back().z);

    // There is no Veltra on this object, so the view has no branches to hold and stays empty.
    auto* lonely = engine->CreateObject("Elsewhere")->AddComponent<TrackView>();
    Frames(1);
    EXPECT_TRUE(lonely->Polylines().empty());
}

TEST_F(VeltraTest, ALevelWithoutThePlayersTrainIsReported) {
    Describe(1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 10))});
    // PlayerTrain was not called, so Trains is empty when the track starts. That is logged and the
    // frames still run.
    Frames(2);
    EXPECT_TRUE(eng::Log::Contains("the network has no train; the player's train must be Trains[0]"));
}

TEST_F(VeltraTest, WiredCallsActOnTheSelectedSimpleFollower) {
    Describe(1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 10))});
    Data().Followers = {Wagon(1, 3), Wagon(1, 4)};
    eng::SceneObject* o = track->GetObject();
    // The selection has to come first: the two calls after it carry no index and act on whichever
    // follower is selected.
    ASSERT_TRUE(eng::Registry::Invoke(o, "", "SelectFollower", 1));
    ASSERT_TRUE(eng::Registry::Invoke(o, "", "SetSpeed", 3.5f));
    ASSERT_TRUE(eng::Registry::Invoke(o, "", "GoToNewBranch", 7));
    EXPECT_EQ(3.5f, Data().Followers[1].Speed);
    EXPECT_EQ(7, Data().Followers[1]._BranchKey);
    // Changing the branch resets progress, here from 4 to 0. Key 7 is taken although no branch 7
    // was described.
    EXPECT_EQ(0.0f, Data().Followers[1].Progress);
    EXPECT_EQ(2.5f, Data().Followers[0].Speed);
    // Index 2 is one past the two followers. Selecting it is accepted; the throw comes from the
    // call that uses the selection.
    track->SelectFollower(2);
    EXPECT_THROW(track->SetProgress(1), std::out_of_range);
}

}  // namespace
