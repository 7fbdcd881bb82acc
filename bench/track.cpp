// One frame of a level-sized track network: nine branches, three junctions and the player's
// train (61 followers unless the first argument gives another count, e.g. 200 or 1000) at the
// game's speed of 20, 40 movement steps a frame. The game's frame places each wagon once, after
// its steps; two references place every wagon in every step as the movement model reads: with
// the binary segment search, and with the literal scan from the end of the distance list.
// Before timing, 600 frames of each must agree bit for bit: every wagon's branch, progress,
// direction and placement, and the world position and rotation of its object. Also measures
// rebuilding all branches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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
#include "game/track/WagonSnapshot.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSpeed = 20;
constexpr float kSpacing = 0.5f;
int gFollowers = 61;
constexpr uint32_t kSeed = 7;

// The search as written for the game at first: the last entry at or below the progress,
// scanning back from the end.
int ReferenceScan(const std::vector<float>& vertexDistance, float progress) {
    for (int i = static_cast<int>(vertexDistance.size()) - 2; i >= 0; --i)
        if (progress >= vertexDistance[i]) return i;
    return 0;
}

// How a frame moves the train.
enum class Model {
    Game,               // the track component's own frame
    PerStep,            // every wagon placed in every step, binary segment search
    PerStepLiteralScan  // the same with the literal scan
};

struct Level {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    Veltra* track = nullptr;
    VeltraData& Data() { return track->VeltraData; }
    Train& PlayerTrain() { return Data().Trains[0]; }
};

// The component runs its own frames only in the game model; the references step it by hand.
void UseModel(Level& level, Model model) {
    level.track->SetEnabled(model == Model::Game);
    DistanceDataClass::SetSegmentSearch(model == Model::PerStepLiteralScan ? &ReferenceScan
                                                                           : &DistanceDataClass::FindSegment);
    // The references work every look rotation out afresh, as the model was first written.
    DistanceDataClass::SetKeepFrames(model == Model::Game);
}

void Frame(Level& level, Model model) {
    level.engine->Step(kDt);
    if (model != Model::Game) level.track->MoveFrame(false);
}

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
    // The lead-in holds the whole train, whatever its length.
    const float leadIn = 8.0f + kSpacing * static_cast<float>(gFollowers);
    b.Branch(34, {LevelBuilder::Corner(b.Point({0, 0, 20 - leadIn})), n1});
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
    for (int i = 0; i < gFollowers; ++i) {
        Follower f;
        f._BranchKey = 34;
        f.Progress = 4.0f + kSpacing * static_cast<float>(i);
        f.FollowerGO = level->engine->CreateObject("follower");
        t.Wagons.push_back(f);
    }
    level->Data().Trains.push_back(t);
    TrainClass::mExcludeBranch = 34;  // the lead-in is entered once, as in the game
    level->engine->Step(kDt);         // start: geometry, and the train placed on it
    return level;
}

std::vector<WagonSnapshot> Record(Model model, int frames) {
    eng::Random::Seed(kSeed);
    auto level = BuildLevel();
    UseModel(*level, model);
    std::vector<WagonSnapshot> out;
    for (int f = 0; f < frames; ++f) {
        Frame(*level, model);
        for (const Follower& w : level->PlayerTrain().Wagons) out.push_back(WagonSnapshot::Of(w));
    }
    UseModel(*level, Model::Game);
    return out;
}

bool Same(const std::vector<WagonSnapshot>& a, const std::vector<WagonSnapshot>& b, const char* what) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (!(a[i] == b[i])) {
            std::fprintf(stderr, "%s: frame %zu, follower %zu placed differently\n", what,
                         i / static_cast<size_t>(gFollowers) + 1, i % static_cast<size_t>(gFollowers));
            return false;
        }
    return a.size() == b.size();
}

// Ten simulated seconds, some thirty junctions: the game's frame and both references must
// agree on every placement.
bool PlacementsAgree() {
    eng::Log::Clear();
    const auto game = Record(Model::Game, 600);
    const auto perStep = Record(Model::PerStep, 600);
    const auto scan = Record(Model::PerStepLiteralScan, 600);
    if (!Same(perStep, scan, "per-step model, binary search against literal scan") ||
        !Same(game, perStep, "game frame against the per-step model"))
        return false;
    for (const auto& line : eng::Log::Lines())
        if (line.level == eng::LogLevel::Error) {
            std::fprintf(stderr, "the level faulted: %s\n", line.text.c_str());
            return false;
        }
    std::printf("%d followers: placements and object transforms agree bit for bit over %zu follower-frames\n",
                gFollowers, game.size());
    return true;
}

void Frames(benchmark::State& state, Model model) {
    eng::Random::Seed(kSeed);
    auto level = BuildLevel();
    UseModel(*level, model);
    for (auto _ : state) Frame(*level, model);
    UseModel(*level, Model::Game);
    state.counters["steps"] = 2 * kSpeed;
    state.counters["followers"] = gFollowers;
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

// Prints the frame's cost with the literal scan over its cost in the game.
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
        auto game = mNs.find("frame/placed_once"), scan = mNs.find("frame/reference_scan");
        if (game != mNs.end() && scan != mNs.end())
            std::printf("frame: reference scan / placed once = %.2f\n", scan->second / game->second);
    }

private:
    std::map<std::string, double> mNs;
    std::set<std::string> mMedian;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        if (*end || n < 1 || n > 100000) {
            std::fprintf(stderr, "usage: bench_track [followers, 1..100000] [benchmark options]\n");
            return 2;
        }
        gFollowers = static_cast<int>(n);
    }
    if (!PlacementsAgree()) return 1;
    benchmark::RegisterBenchmark("frame/placed_once", Frames, Model::Game);
    benchmark::RegisterBenchmark("frame/per_step", Frames, Model::PerStep);
    benchmark::RegisterBenchmark("frame/reference_scan", Frames, Model::PerStepLiteralScan);
    benchmark::RegisterBenchmark("UpdateAllBranches", UpdateAllBranches);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
