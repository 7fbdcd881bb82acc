// One frame of a level-sized track network: nine branches, three junctions and the player's
// train of 61 followers at the game's speed of 20 (40 movement steps a frame). Placement finds
// each follower's segment by binary search; the same frames are run with the plain scan from
// the end of the distance list as the reference, after checking that both place every follower
// identically. Also measures rebuilding all branches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/track/DistanceDataClass.h"
#include "game/track/Veltra.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFollowers = 61;
constexpr int kSpeed = 20;
constexpr uint32_t kSeed = 7;

// The search as written for the game at first: the last entry at or below the progress,
// scanning back from the end.
int ReferenceScan(const std::vector<float>& vertexDistance, float progress) {
    for (int i = static_cast<int>(vertexDistance.size()) - 2; i >= 0; --i)
        if (progress >= vertexDistance[i]) return i;
    return 0;
}

struct Level {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    Veltra* track = nullptr;
    VeltraData& Data() { return track->VeltraData; }
    Train& PlayerTrain() { return Data().Trains[0]; }
};

class LevelBuilder {
public:
    explicit LevelBuilder(Level& level) : mLevel(level) {}

    eng::SceneObject* Point(const glm::vec3& p) {
        eng::SceneObject* o = mLevel.engine->CreateObject("point");
        o->GetTransform().SetPosition(p);
        return o;
    }
    static Node Corner(eng::SceneObject* point) {
        Node n;
        n.Point = point;
        n._Type = NodeType::Free;
        return n;
    }
    // A curve through `at`, its handles `along` either side.
    Node Bend(const glm::vec3& at, const glm::vec3& along) {
        Node n;
        n.Point = Point(at);
        n.Point1 = Point(at - along);
        n.Point2 = Point(at + along);
        return n;
    }
    void Branch(int key, std::vector<Node> nodes) {
        mLevel.Data().DictBranches.Add(key, ::Branch{}).Nodes = std::move(nodes);
    }
    void Junction(eng::SceneObject* at, std::vector<int> branches) {
        SharedNode j;
        j.Node = Corner(at);
        j.ConnectedBranches = std::move(branches);
        mLevel.Data().SharedNodes.push_back(j);
    }

private:
    Level& mLevel;
};

// About 80 units across and 120 deep, like the game's levels, with no dead ends: the train
// runs on for ever, the track choosing at random at each junction.
std::unique_ptr<Level> BuildLevel() {
    auto level = std::make_unique<Level>();
    level->track = level->engine->CreateObject("Track")->AddComponent<Veltra>();
    level->track->mTrainClassSpeed = kSpeed;
    LevelBuilder b(*level);
    eng::SceneObject* j1 = b.Point({0, 0, 20});
    eng::SceneObject* j2 = b.Point({-25, 0, 55});
    eng::SceneObject* j3 = b.Point({25, 0, 55});
    const Node n1 = LevelBuilder::Corner(j1), n2 = LevelBuilder::Corner(j2), n3 = LevelBuilder::Corner(j3);
    b.Branch(34, {LevelBuilder::Corner(b.Point({0, 0, -20})), n1});
    b.Branch(1, {n1, b.Bend({-15, 0, 35}, {-4, 0, 4}), n2});
    b.Branch(2, {n1, b.Bend({15, 0, 35}, {4, 0, 4}), n3});
    b.Branch(3, {n2, b.Bend({0, 0, 62}, {8, 0, 0}), n3});
    b.Branch(4, {n2, b.Bend({-15, 0, 85}, {5, 0, 5}), b.Bend({15, 0, 85}, {5, 0, -5}), n3});
    b.Branch(5, {n2, b.Bend({-40, 0, 40}, {0, 0, -6}), b.Bend({-25, 0, 8}, {6, 0, 0}), n1});
    b.Branch(6, {n3, b.Bend({40, 0, 40}, {0, 0, -6}), b.Bend({25, 0, 8}, {-6, 0, 0}), n1});
    b.Branch(7, {n3, b.Bend({30, 0, 100}, {-5, 0, 5}), b.Bend({-30, 0, 100}, {-5, 0, -5}), n2});
    b.Branch(8, {n2, b.Bend({-50, 0, 65}, {0, 0, 6}), b.Bend({-35, 0, 95}, {6, 0, 0}), n3});
    b.Junction(j1, {34, 1, 2, 5, 6});
    b.Junction(j2, {1, 3, 4, 5, 7, 8});
    b.Junction(j3, {2, 3, 4, 6, 7, 8});

    Train t;
    t.IsActive = true;
    for (int i = 0; i < kFollowers; ++i) {
        Follower f;
        f._BranchKey = 34;
        f.Progress = 4.0f + 0.5f * i;
        f.FollowerGO = level->engine->CreateObject("follower");
        t.Wagons.push_back(f);
    }
    level->Data().Trains.push_back(t);
    TrainClass::mExcludeBranch = 34;  // the lead-in is entered once, as in the game
    level->engine->Step(kDt);         // start: geometry, and the train placed on it
    return level;
}

struct Placement {
    int key, index;
    float progress;
    glm::vec3 position;
    glm::quat rotation;
    bool operator==(const Placement&) const = default;
};

std::vector<Placement> Record(DistanceDataClass::SegmentSearch search, int frames) {
    const auto previous = DistanceDataClass::SetSegmentSearch(search);
    eng::Random::Seed(kSeed);
    auto level = BuildLevel();
    std::vector<Placement> out;
    for (int f = 0; f < frames; ++f) {
        level->engine->Step(kDt);
        for (const Follower& w : level->PlayerTrain().Wagons)
            out.push_back(
                {w._BranchKey, w.DistanceData.Index, w.Progress, w.DistanceData.Position, w.DistanceData.Rotation});
    }
    DistanceDataClass::SetSegmentSearch(previous);
    return out;
}

// Ten simulated seconds, some thirty junctions: both searches must agree on every placement.
bool PlacementsAgree() {
    eng::Log::Clear();
    const auto binary = Record(&DistanceDataClass::FindSegment, 600);
    const auto scan = Record(&ReferenceScan, 600);
    if (binary != scan) {
        std::fprintf(stderr, "binary search and reference scan placed followers differently\n");
        return false;
    }
    for (const auto& line : eng::Log::Lines())
        if (line.level == eng::LogLevel::Error) {
            std::fprintf(stderr, "the level faulted: %s\n", line.text.c_str());
            return false;
        }
    std::printf("placements agree over %zu follower steps\n", binary.size());
    return true;
}

void Frame(benchmark::State& state, DistanceDataClass::SegmentSearch search) {
    eng::Random::Seed(kSeed);
    auto level = BuildLevel();
    const auto previous = DistanceDataClass::SetSegmentSearch(search);
    for (auto _ : state) level->engine->Step(kDt);
    DistanceDataClass::SetSegmentSearch(previous);
    state.counters["steps"] = 2 * kSpeed;
}

void UpdateAllBranches(benchmark::State& state) {
    auto level = BuildLevel();
    for (auto _ : state) SplineCreationClass::UpdateAllBranches(level->Data());
    state.counters["vertices"] = [&] {
        size_t n = 0;
        for (const auto& [key, branch] : level->Data().DictBranches) n += branch.Vertices.size();
        return static_cast<double>(n);
    }();
}

// Prints the frame's cost with the scan over its cost with the binary search.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !mMedian.count(r.run_name.str()))
                mNs[r.run_name.str()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                mNs[r.run_name.str()] = r.GetAdjustedRealTime();
                mMedian.insert(r.run_name.str());
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto binary = mNs.find("frame/binary_search"), scan = mNs.find("frame/reference_scan");
        if (binary != mNs.end() && scan != mNs.end())
            std::printf("frame: reference scan / binary search = %.2f\n", scan->second / binary->second);
    }

private:
    std::map<std::string, double> mNs;
    std::set<std::string> mMedian;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!PlacementsAgree()) return 1;
    benchmark::RegisterBenchmark("frame/binary_search", Frame, &DistanceDataClass::FindSegment);
    benchmark::RegisterBenchmark("frame/reference_scan", Frame, &ReferenceScan);
    benchmark::RegisterBenchmark("UpdateAllBranches", UpdateAllBranches);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
