/*
 * Checks a level description for faults in its names, track, swipe choices, pickups and train
 * start before it is relied on. One pass gathers the problems as texts that begin with their place
 * in the file, so an author sees many at once instead of one per run. The track is checked from
 * both sides, branches against junctions and junctions against branches. Only when nothing has
 * been found by then are the directions at each junction judged, because that step uses its
 * lookups without testing them. Problems hands back the list, and Check throws it as a LevelError
 * unless it is empty.
 */
#include "tools/levelgen/LevelChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "game/gameplay/JunctionChoice.h"
#include "game/shell/StringManager.h"
#include "tools/levelgen/LevelError.h"

namespace levelgen {

namespace {

// Leaves out the height, since a point is mostly written as (x z) in a description: x -10 and z
// -40 give "(-10 -40)".
std::string Point(const glm::vec3& p) {
    return "(" + Decimal(p.x) + " " + Decimal(p.z) + ")";
}

// Expects degrees from -180 to 180, with 0 up and positive values to the right. The limits
// themselves go to up and down: 45 is "up", 135 is "down", and -73 is "left".
const char* DirectionName(float bearing) {
    const float a = std::fabs(bearing);
    if (a <= 45) return "up";
    if (a >= 135) return "down";
    return bearing > 0 ? "right" : "left";
}

// How far a bearing lies from the nearest of up, right, down and left.
float OffAxis(float bearing) {
    // The remainder is the distance past the last axis, and 90 less it the distance to the next,
    // so the smaller one counts: 100 gives 10, 85 gives 5, and the largest result is 45.
    const float a = std::fmod(std::fabs(bearing), 90.0f);
    return std::min(a, 90.0f - a);
}

class Checker {
public:
    explicit Checker(const LevelDescription& level) : L(level) {}

    // For one run per object: the problems pile up in mProblems, so a second run would list them
    // twice.
    std::vector<std::string> Run() {
        Names();
        SceneName();
        for (const BranchDesc& b : L.branches) Branch(b);
        for (const JunctionDesc& j : L.junctions) Junction(j);
        // Ways dereferences FindBranch and asks for the direction of a branch at its junction,
        // which needs declared branches with two nodes that really end there. A problem of any
        // earlier kind, even a bad scene name, therefore puts off the checks of direction and dead
        // ends. Pickups and Train test their own lookups and run regardless.
        if (mProblems.empty())
            for (const JunctionDesc& j : L.junctions) Ways(j);
        Pickups();
        Train();
        return mProblems;
    }

private:
    void Add(const Origin& at, const std::string& message) { mProblems.push_back(at.Text() + ": " + message); }

    void Names() {
        std::map<int, const BranchDesc*> keys;
        for (const BranchDesc& b : L.branches) {
            // emplace keeps the entry already there, so each repeat is reported against the first
            // use of the key, even the third or fourth one.
            auto [it, fresh] = keys.emplace(b.key, &b);
            if (!fresh)
                Add(b.at,
                    "branch key " + std::to_string(b.key) + " is used twice (first at " + it->second->at.Text() + ")");
        }
        std::map<std::string, const JunctionDesc*> names;
        for (const JunctionDesc& j : L.junctions) {
            auto [it, fresh] = names.emplace(j.name, &j);
            if (!fresh)
                Add(j.at, "junction name " + j.name + " is used twice (first at " + it->second->at.Text() + ")");
        }
    }

    // The stage table loads a level by its kind's prefix and its number.
    void SceneName() {
        const std::string& prefix = L.kind == LevelKind::Stage ? Tovric::StringManager::mBattleScenePrefix
                                                               : Tovric::StringManager::mBattleGoldScenePrefix;
        // The length is tested first because substr throws when asked to start beyond the end. The
        // text after the prefix is cut out before the prefix itself is compared, so digits alone
        // prove nothing yet.
        const std::string number = L.scene.size() > prefix.size() ? L.scene.substr(prefix.size()) : "";
        const bool digits = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        // A leading zero is refused, so Stage_7 passes while Stage_07 and Stage_0 do not.
        if (L.scene.compare(0, prefix.size(), prefix) != 0 || !digits || number[0] == '0')
            Add(L.sceneAt, "a " + std::string(L.kind == LevelKind::Stage ? "Stage" : "Gold") +
                               " level's scene is named " + prefix + "<number>, not " + L.scene);
    }

    void Branch(const BranchDesc& b) {
        const std::string name = "branch " + std::to_string(b.key);
        if (b.nodes.size() < 2) {
            Add(b.at, name + " has " + std::to_string(b.nodes.size()) + " node" + (b.nodes.size() == 1 ? "" : "s") +
                          "; a branch needs at least two");
            // Nothing more can be said of such a branch, and front() and back() below need at
            // least one node.
            return;
        }
        for (size_t i = 0; i < b.nodes.size(); ++i) {
            const BranchNodeDesc& n = b.nodes[i];
            // Only the first and last nodes may be junctions, and they must be; those between must
            // be plain points.
            const bool end = i == 0 || i + 1 == b.nodes.size();
            const char* which = i == 0 ? "starts" : "ends";
            if (!n.IsJunction()) {
                if (end)
                    Add(b.at, name + " " + which + " at " + Point(n.position) +
                                  ", which is no junction: every branch end must be a junction (no dead ends)");
                continue;
            }
            const JunctionDesc* j = L.FindJunction(n.junction);
            if (!j) {
                Add(b.at, name + " names junction " + n.junction + ", which is not declared");
            } else if (!end) {
                Add(b.at, "junction " + n.junction + " is in the middle of " + name +
                              "; a junction may only start or end a branch");
            } else if (std::find(j->branches.begin(), j->branches.end(), b.key) == j->branches.end()) {
                // The other half of this check is in Junction, which looks for listed branches
                // that do not end there. Together they make the two lists agree.
                Add(b.at, name + " " + which + " at junction " + n.junction + ", which does not list it (" +
                              j->at.Text() + ")");
            }
        }
        // A loop on one junction would be ambiguous: the direction of leaving is asked for by
        // branch and junction alone, which cannot tell its two ends apart. IsJunction comes first
        // so that two plain end points are not compared by junction name.
        if (b.nodes.front().IsJunction() && b.nodes.front().junction == b.nodes.back().junction)
            Add(b.at, name + " starts and ends at junction " + b.nodes.front().junction +
                          "; put a junction on the loop so that each end has its own");
    }

    static bool EndsAt(const BranchDesc& b, const std::string& junction) {
        // The size test guards front() and back(). It also means that a branch with one node ends
        // nowhere, so a junction listing it is reported as well.
        return b.nodes.size() >= 2 && (b.nodes.front().junction == junction || b.nodes.back().junction == junction);
    }

    void Junction(const JunctionDesc& j) {
        if (j.branches.empty()) Add(j.at, "junction " + j.name + " lists no branches");
        std::set<int> seen;
        for (int key : j.branches) {
            const std::string name = "branch " + std::to_string(key);
            if (!seen.insert(key).second) {
                Add(j.at, "junction " + j.name + " lists " + name + " twice");
                // A repeated key is reported once as such and not looked up again, so its other
                // faults are not repeated.
                continue;
            }
            const BranchDesc* b = L.FindBranch(key);
            if (!b)
                Add(j.at, "junction " + j.name + " lists " + name + ", which is not declared");
            else if (!EndsAt(*b, j.name))
                Add(j.at, "junction " + j.name + " lists " + name + ", which neither starts nor ends there (" +
                              b->at.Text() + ")");
        }
    }

    // From every branch that can bring the train here, at least one other leads on, and each
    // leaving branch points its own clear way.
    void Ways(const JunctionDesc& j) {
        // From direction to the first branch that took it.
        std::map<std::string, int> usedWay;
        for (int key : j.branches) {
            if (key == LevelChecker::kLeadIn) continue;  // never offered here
            // Cannot be null here, because Run calls this only after Junction has found each
            // listed branch declared.
            const BranchDesc& b = *L.FindBranch(key);
            const float bearing = Tovric::JunctionChoice::Bearing(L.Leaving(b, j));
            const std::string name = "branch " + std::to_string(key);
            if (OffAxis(bearing) > LevelChecker::kBearingTolerance)
                Add(j.at, name + " leaves junction " + j.name + " at a bearing of " + std::to_string(int(bearing)) +
                              " degrees; keep it within " + std::to_string(int(LevelChecker::kBearingTolerance)) +
                              " of up, down, left or right so that a swipe can pick it");
            // A branch already reported as off its axis still takes a direction, so it can clash
            // with another: one at 45 degrees counts as "up".
            const std::string way = DirectionName(bearing);
            if (auto [it, fresh] = usedWay.emplace(way, key); !fresh)
                Add(j.at, "branches " + std::to_string(it->second) + " and " + std::to_string(key) +
                              " both leave junction " + j.name + " " + way + "; a swipe could pick only one");
        }
        for (int arriving : j.branches) {
            const BranchDesc& b = *L.FindBranch(arriving);
            // The lead-in is only ever run from its start to its end.
            if (arriving == LevelChecker::kLeadIn && b.nodes.front().junction == j.name) continue;
            // The lead-in does not count as a way on, as it is never offered. A junction listing
            // only branch 2 is a dead end for a train on 2, and one listing 34 and 2 is as well.
            const bool onward = std::any_of(j.branches.begin(), j.branches.end(),
                                            [&](int k) { return k != arriving && k != LevelChecker::kLeadIn; });
            if (!onward)
                Add(j.at, "a train arriving at junction " + j.name + " on branch " + std::to_string(arriving) +
                              " has no branch to go on by: a dead end");
        }
    }

    void Pickups() {
        bool any = false;
        for (const PickupRowDesc& p : L.pickups) {
            if (!L.FindBranch(p.branch)) Add(p.at, "branch " + std::to_string(p.branch) + " is not declared");
            if (p.score < 1) Add(p.at, "a pickup's score must be at least 1");
            // True when the row suits the level: trees in a stage, or gold in a gold level, where
            // both comparisons are false and so equal. Trees in a gold level are not reported but
            // do not count. A row with a fault of its own still counts, so it brings no second
            // complaint about missing pickups.
            any = any || (p.kind == PickupKind::Tree) == (L.kind == LevelKind::Stage);
            // A normal stage is won by its trees alone, so gold there would still stand when the
            // level ends, and a stage win pays no gold: gold belongs to the gold stages.
            if (p.kind == PickupKind::Gold && L.kind == LevelKind::Stage)
                Add(p.at,
                    "gold pieces in a Stage level are never paid and end the level before its trees; "
                    "gold belongs in Gold levels");
        }
        if (!any)
            mProblems.push_back(
                L.file + ": a " +
                (L.kind == LevelKind::Stage ? "Stage level needs trees" : "Gold level needs gold pieces") +
                " to win by");
    }

    void Train() {
        if (!L.train) {
            mProblems.push_back(L.file + ": no 'train' statement places the player's train");
            return;
        }
        const TrainDesc& t = *L.train;
        // Reported without returning, so the branches behind the train and the lead-in are still
        // looked at.
        if (t.branch != LevelChecker::kLeadIn)
            Add(t.at, "the train starts on branch " + std::to_string(t.branch) + "; it must start on the lead-in, " +
                          std::to_string(LevelChecker::kLeadIn));
        for (int key : t.behind)
            if (!L.FindBranch(key)) Add(t.at, "branch " + std::to_string(key) + " is not declared");
        const BranchDesc* lead = L.FindBranch(LevelChecker::kLeadIn);
        if (!lead) {
            Add(t.at, "the level has no lead-in branch " + std::to_string(LevelChecker::kLeadIn));
            return;
        }
        // Silent because Branch has already reported a lead-in that is too short, ends at a plain
        // point or names an undeclared junction, the case of the next return.
        if (lead->nodes.size() < 2 || !lead->nodes.back().IsJunction()) return;
        const JunctionDesc* end = L.FindJunction(lead->nodes.back().junction);
        if (!end) return;
        // The lead-in itself is no choice: a junction listing 34, 1 and 2 offers two ways and
        // passes, while one listing 34 and 1 offers one and is refused.
        const long choices =
            std::count_if(end->branches.begin(), end->branches.end(), [](int k) { return k != LevelChecker::kLeadIn; });
        if (choices < 2)
            Add(lead->at, "the lead-in ends at junction " + end->name + ", which offers " + std::to_string(choices) +
                              " way on; the train must first stop where there is a real choice");
    }

    // Borrowed, not copied, so the description must outlive the checker; Problems uses it only
    // within one call.
    const LevelDescription& L;
    std::vector<std::string> mProblems;
};

}  // namespace

std::vector<std::string> LevelChecker::Problems(const LevelDescription& level) {
    // A new Checker for each call, so no problems carry over from another level.
    return Checker(level).Run();
}

void LevelChecker::Check(const LevelDescription& level) {
    std::vector<std::string> problems = Problems(level);
    // The list is moved into the exception whole, so whoever catches it can show every problem
    // found.
    if (!problems.empty()) throw LevelError(std::move(problems));
}

}  // namespace levelgen
