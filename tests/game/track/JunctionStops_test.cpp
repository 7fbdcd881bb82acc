#include <string>

#include "game/track/FollowerClass.h"
#include "tests/game/track/TrackFixture.h"

namespace {

// Three ways between the junctions A and B, so that the train has a real choice, stops and is
// turned every time it reaches either of them: as in a level with a junction at the foot of a
// short stem, played for a long while.
class JunctionStopsTest : public test::TrackTest {
protected:
    static constexpr float kSpacing = 0.5f;
    static constexpr int kWagons = 9;

    void SetUp() override {
        TrackTest::SetUp();
        eng::SceneObject* a = Point({0, 0, 0});
        eng::SceneObject* b = Point({0, 0, 6});
        AddBranch(data, 1, {Free(a), Free(b)});
        AddBranch(data, 2, {Free(a), Free(glm::vec3(-3, 0, 3)), Free(b)});
        AddBranch(data, 3, {Free(a), Free(glm::vec3(3, 0, 3)), Free(b)});
        AddJunction(data, Free(a), {1, 2, 3});
        AddJunction(data, Free(b), {1, 2, 3});
        std::vector<Follower> wagons;
        for (int i = 0; i < kWagons; ++i) wagons.push_back(Wagon(1, kSpacing * static_cast<float>(i + 1)));
        AddTrain(data, std::move(wagons));
    }

    // Distance along the track from `behind` to `ahead`, which is at most one junction further.
    float Gap(const Follower& behind, const Follower& ahead) const {
        auto length = [&](const Follower& f) { return data.DictBranches.At(f._BranchKey).BranchDistance; };
        auto run = [&](const Follower& f) { return f.Reverse ? length(f) - f.Progress : f.Progress; };
        if (behind._BranchKey == ahead._BranchKey && behind.Reverse == ahead.Reverse) return run(ahead) - run(behind);
        return (length(behind) - run(behind)) + run(ahead);
    }

    VeltraData data;
};

TEST_F(JunctionStopsTest, AfterManyStopsAndTurnsEveryWagonStillRunsOnTheHeadsPathAtItsSpacing) {
    Train& t = data.Trains[0];
    Follower& head = t.Head();
    TrainAtSharedNodeData stop;
    TrainClass::add_TrainAtSharedNode(TrainClass::TrainAtSharedNodeDelegate([&](TrainAtSharedNodeData d) {
        ASSERT_EQ(2u, d.AvailableBranchesKeys.size());
        d.Train->IsActive = false;
        stop = std::move(d);
    }));
    // The branches the head has taken, in order, and each wagon's count of them so far.
    std::vector<int> route{1};
    std::vector<size_t> taken(kWagons, 1);
    int stops = 0;
    for (long step = 0; step < 2'000'000 && stops < 150; ++step) {
        TrainClass::Follow(data);
        for (int i = 0; i < kWagons - 1; ++i) {
            const Follower& w = t.Wagons[i];
            if (w._BranchKey == route[taken[i] - 1]) continue;
            ASSERT_LT(taken[i], route.size()) << "wagon " << i << " ran ahead of the head, after stop " << stops;
            ASSERT_EQ(route[taken[i]], w._BranchKey)
                << "wagon " << i << " took a branch the head did not take, after stop " << stops;
            ++taken[i];
        }
        if (t.IsActive) continue;
        ++stops;
        for (int i = 0; i + 1 < kWagons; ++i)
            ASSERT_NEAR(kSpacing, Gap(t.Wagons[i], t.Wagons[i + 1]), 1e-3f)
                << "between wagons " << i << " and " << i + 1 << " at stop " << stops;
        // Turn onto the branch the track did not pick, the other one on every second stop.
        const std::vector<int>& keys = stop.AvailableBranchesKeys;
        const int other = keys[0] == head._BranchKey ? keys[1] : keys[0];
        const int choice = stops % 2 ? other : head._BranchKey;
        FollowerClass::SetFollowerBranchKey(data, *stop.SharedNode, head, choice);
        route.push_back(choice);
        taken.back() = route.size();
        t.IsActive = true;
    }
    EXPECT_EQ(150, stops);
}

}  // namespace
