#include "tools/levelgen/LevelSummary.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <tuple>

#include "game/autoplay/RoutePlanner.h"
#include "tools/levelgen/LevelChecker.h"
#include "tools/levelgen/LevelScene.h"
#include "tools/levelgen/LevelView.h"

namespace levelgen {

namespace {

// The other end of branch `key` from junction `from`.
const std::string& OtherEnd(const BranchDesc& b, const std::string& from) {
    return b.nodes.front().junction == from ? b.nodes.back().junction : b.nodes.front().junction;
}

// The shortest run that leaves a junction and comes back to it, turning onto any branch but
// the one it arrived on (the lead-in is never offered). Its length and branches.
std::pair<float, std::string> ShortestLoop(const LevelDescription& level, const LevelTrack& track) {
    float best = std::numeric_limits<float>::max();
    std::string bestPath;
    for (const JunctionDesc& start : level.junctions)
        for (int first : start.branches) {
            if (first == LevelChecker::kLeadIn) continue;
            using State = std::tuple<float, std::string, int, std::string>;  // length, at, arrived on, path
            std::priority_queue<State, std::vector<State>, std::greater<State>> open;
            std::set<std::pair<std::string, int>> done;
            const BranchDesc* b = level.FindBranch(first);
            open.push({track.Length(first), OtherEnd(*b, start.name), first, std::to_string(first)});
            while (!open.empty()) {
                auto [length, at, arrived, path] = open.top();
                open.pop();
                if (length >= best) break;
                if (at == start.name) {
                    best = length;
                    bestPath = path;
                    break;
                }
                if (!done.insert({at, arrived}).second) continue;
                for (int next : level.FindJunction(at)->branches) {
                    if (next == arrived || next == LevelChecker::kLeadIn) continue;
                    open.push({length + track.Length(next), OtherEnd(*level.FindBranch(next), at), next,
                               path + " " + std::to_string(next)});
                }
            }
        }
    return {best, bestPath};
}

}  // namespace

std::string LevelSummary::Of(const LevelDescription& level, const LevelTrack& track, const LevelLayout& layout) {
    int trees = 0, treePoints = 0, gold = 0, goldPoints = 0;
    for (const PlacedPickup& p : layout.pickups) {
        const bool tree = p.row->kind == PickupKind::Tree;
        (tree ? trees : gold) += 1;
        (tree ? treePoints : goldPoints) += p.row->score;
    }
    const int pass = level.kind == LevelKind::Stage ? treePoints : goldPoints;
    // The train at the pass score: one wagon car per kPointsPerWagon points, as many as ride on
    // the followers; those from kFirstWagonThatCrashes on are the ones the head can run into.
    const int cars = (LevelLayout::kFollowers - 1) / (2 * LevelScene::kGab);
    const int wagons = std::min(cars, pass / kPointsPerWagon);
    const int hittable = std::max(0, wagons - Tovric::RoutePlanner::kFirstWagonThatCrashes);
    float total = 0;
    for (const BranchDesc& b : level.branches) total += track.Length(b.key);
    const auto [loop, path] = ShortestLoop(level, track);
    char line[640];
    std::snprintf(line, sizeof line,
                  "%s: %zu junctions (%zu with pointers), %d trees (%d points), %d gold pieces (%d points), pass "
                  "score %d, longest train %d wagons (%d can be hit), shortest loop %.1f (branches %s), %.0f units "
                  "of track, reaching %.0f%% of the way to the edges of a 9:19.5 view",
                  level.scene.c_str(), level.junctions.size(), layout.pointers.size(), trees, treePoints, gold,
                  goldPoints, pass, wagons, hittable, loop, path.c_str(), total, LevelView::Reach(level, track) * 100);
    return line;
}

}  // namespace levelgen
