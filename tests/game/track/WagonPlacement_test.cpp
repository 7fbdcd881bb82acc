#include "game/track/WagonPlacement.h"

#include "engine/core/Random.h"
#include "game/track/FollowerClass.h"
#include "game/track/Veltra.h"
#include "game/track/WagonSnapshot.h"
#include "tests/game/track/TrackFixture.h"

// Found by the test framework next to the type it prints.
static void PrintTo(const WagonSnapshot& s, std::ostream* os) {
    *os << "branch " << s.key << " progress " << s.progress << " object at " << s.objectPosition.x << ","
        << s.objectPosition.z;
}

namespace {

// SpeedFactors: the speed changes under the head in the middle of a frame, so the wagons the
// steps visit before the head move by another distance than the head and those after it.
// Backwards: the lead-in is drawn from J, so the train runs it against its direction.
// Bunched: the wagons stand closer than a step moves them, so several reach J in one step,
// each taking the branch the wagon ahead has at that moment of the step.
enum class Shape {
    Plain,
    ReverseList,
    LooksAtAWagon,
    NestedObjects,
    SpeedFactors,
    Backwards,
    Bunched,
    BunchedReverseList
};
constexpr const char* kShapeNames[] = {"Plain",        "ReverseList", "LooksAtAWagon", "NestedObjects",
                                       "SpeedFactors", "Backwards",   "Bunched",       "BunchedReverseList"};

bool IsBunched(Shape s) {
    return s == Shape::Bunched || s == Shape::BunchedReverseList;
}

class WagonPlacementTest : public test::TrackTest, public testing::WithParamInterface<Shape> {
protected:
    // A lead-in 1 to junction J; on from J, 2 straight ahead (at half speed towards its end) and
    // 3 curving right. Both end in dead ends. Five wagons on the lead-in, half a unit apart.
    Veltra* BuildLevel() {
        Veltra* track = engine->CreateObject("Track")->AddComponent<Veltra>();
        VeltraData& d = track->VeltraData;
        eng::SceneObject* j = Point({0, 0, 10});
        const bool backwards = GetParam() == Shape::Backwards;
        d.DictBranches.Add(1, Branch{}).Nodes = {Free(glm::vec3(0)), Free(j)};
        if (backwards) std::swap(d.DictBranches.At(1).Nodes[0], d.DictBranches.At(1).Nodes[1]);
        d.DictBranches.Add(2, Branch{}).Nodes = {Free(j), Free(glm::vec3(0, 0, 40), 50)};
        d.DictBranches.Add(3, Branch{}).Nodes = {Free(j), Smooth(Point({20, 0, 20}), {15, 0, 15}, {25, 0, 25}),
                                                 Free(glm::vec3(30, 0, 40))};
        AddJunction(d, Free(j), {1, 2, 3});
        if (GetParam() == Shape::SpeedFactors) {
            d.DictBranches.At(1).Nodes[1].SpeedFactor = 400;
            d.DictBranches.At(3).Nodes[0].SpeedFactor = 400;
        }
        Train t;
        t.IsActive = true;
        t.IsForward = GetParam() != Shape::ReverseList && GetParam() != Shape::BunchedReverseList;
        const float spacing = IsBunched(GetParam()) ? 0.005f : 0.5f;
        for (int i = 0; i < 5; ++i) {
            // The list runs from tail to head, or from head to tail when not IsForward.
            const int fromTail = t.IsForward ? i : 4 - i;
            const float along = 6.0f + spacing * static_cast<float>(fromTail);  // from the lead-in's start
            t.Wagons.push_back(backwards ? Wagon(1, 10 - along, true) : Wagon(1, along));
        }
        if (GetParam() == Shape::LooksAtAWagon) t.Wagons[1].LookAtGO = t.Wagons[3].FollowerGO;
        if (GetParam() == Shape::NestedObjects)
            for (int i = 0; i < 4; ++i) t.Wagons[i].FollowerGO->SetParent(t.Wagons[i + 1].FollowerGO.Get());
        d.Trains.push_back(t);
        track->mTrainClassSpeed = 20;
        return track;
    }

    static void Look(const VeltraData& d, std::vector<WagonSnapshot>& out) {
        for (const Follower& w : d.Trains[0].Wagons) out.push_back(WagonSnapshot::Of(w));
    }

    // 150 frames of one level, looked at after every frame and by a junction handler that
    // stops the train at the first real choice; 20 frames later the player takes branch 3.
    std::vector<WagonSnapshot> Play(bool placeOnce) {
        eng::Random::Seed(5);  // the track's own pick at the junction
        Veltra* track = BuildLevel();
        VeltraData& d = track->VeltraData;
        std::vector<WagonSnapshot> seen;
        TrainAtSharedNodeData stop;
        TrainClass::TrainAtSharedNodeDelegate handler([&](TrainAtSharedNodeData data) {
            Look(d, seen);
            if (data.AvailableBranchesKeys.size() > 1) {
                data.Train->IsActive = false;
                stop = data;
            }
        });
        TrainClass::add_TrainAtSharedNode(handler);
        engine->Step(kDt);  // start: geometry, and the train placed on it
        track->SetEnabled(false);
        int waited = 0;
        for (int f = 0; f < 150; ++f) {
            engine->Step(kDt);
            track->MoveFrame(placeOnce);
            Look(d, seen);
            if (stop.Train && !stop.Train->IsActive && ++waited == 20) {
                FollowerClass::SetFollowerBranchKey(d, *stop.SharedNode, *stop.TrainHeadWagon, 3);
                stop.Train->IsActive = true;
            }
        }
        TrainClass::remove_TrainAtSharedNode(handler);
        eng::Destroy(track->GetObject());
        return seen;
    }
};

TEST_P(WagonPlacementTest, PlacingOnceAFrameShowsWhatPlacingEveryStepShows) {
    const std::vector<WagonSnapshot> everyStep = Play(false);
    const std::vector<WagonSnapshot> once = Play(true);
    ASSERT_EQ(everyStep.size(), once.size());
    // Some 150 frames and the handler's two looks, five wagons each: the run reached the junction.
    ASSERT_GT(everyStep.size(), 150u * 5);
    for (size_t i = 0; i < once.size(); ++i)
        ASSERT_EQ(everyStep[i], once[i]) << "look " << i / 5 << ", wagon " << i % 5;
    // The head went through the junction onto 3 and ran into its dead end.
    const bool headFirst = GetParam() == Shape::ReverseList || GetParam() == Shape::BunchedReverseList;
    EXPECT_EQ(3, once[headFirst ? once.size() - 5 : once.size() - 1].key);
}

INSTANTIATE_TEST_SUITE_P(Trains, WagonPlacementTest,
                         testing::Values(Shape::Plain, Shape::ReverseList, Shape::LooksAtAWagon, Shape::NestedObjects,
                                         Shape::SpeedFactors, Shape::Backwards, Shape::Bunched,
                                         Shape::BunchedReverseList),
                         [](const auto& shape) { return std::string(kShapeNames[static_cast<int>(shape.param)]); });

using WagonPlacementDeferTest = test::TrackTest;

TEST_F(WagonPlacementDeferTest, OnlyWhereNoWagonReadsAnotherMidStep) {
    VeltraData d;
    AddTrain(d, {Wagon(1, 0), Wagon(1, 1), Wagon(1, 2)});
    Train& train = d.Trains[0];
    EXPECT_TRUE(WagonPlacement::CanDefer(d));
    train.Wagons[0].LookAtGO = train.Wagons[2].FollowerGO;
    EXPECT_FALSE(WagonPlacement::CanDefer(d));
    train.Wagons[0].Rot = false;  // the look is not used
    EXPECT_TRUE(WagonPlacement::CanDefer(d));
    eng::SceneObject* holder = engine->CreateObject("holder");
    holder->SetParent(train.Wagons[1].FollowerGO.Get());
    train.Wagons[2].FollowerGO->SetParent(holder);
    EXPECT_FALSE(WagonPlacement::CanDefer(d));
}

}  // namespace
