#pragma once
// Movement of simple followers, and the junction rules that trains share with them: which
// branches a junction offers, how a follower enters a branch, and writing a placement to the
// follower's object. Stateless; the track component owns one as its FollowerClass.
#include <vector>

struct VeltraData;
struct SharedNode;
struct Follower;
struct Node;
struct Branch;
struct DistanceData;

class FollowerClass {
public:
    // One movement step of every simple follower that is active and has an object: placement,
    // advance by its Speed (scaled by the speed factor under it, and by its throttle in the
    // keyboard-driven mode; SceneClick followers stand), then its branch end. At a branch end
    // a looped network wraps round, a junction sends it on along its own pick, and a dead end
    // turns it round (FlipDirection) or holds it at the end.
    static void Follow(VeltraData& data);

    // Puts the follower on `branchKey` at junction J, carrying over how far it has run from J:
    // past the end of its current branch, or, on a branch it entered at J (a head stopped there
    // on the track's own pick), along it since J. It goes away from J when the new branch starts
    // at J (Reverse cleared, Progress = that distance), else in from the branch's end (Reverse
    // set, Progress = BranchDistance - that distance). Fires the follower's branch-change events
    // first. Its DistanceData is left for the next step to recompute.
    static void SetFollowerBranchKey(VeltraData& data, const SharedNode& J, Follower& follower, int branchKey);

    // Smooth-junction filter: whether a train may go from `previousKey` to `newKey` through
    // `node`. Where the node starts one branch and not the other, the two records at the node
    // must share their first handle; otherwise they must not. With one shared record this lets
    // a train pass straight through and never turn back. Throws when `node` is on neither
    // branch.
    static bool IsBranchValid(const VeltraData& data, int previousKey, int newKey, const Node& node);

    // Writes the follower's DistanceData to its object: the position, and the track rotation
    // (or a look towards LookAtGO with world up) when Rot is set, else the fixed Euler Rotation.
    static void TransformFollower(Follower& follower);
    // The same with a placement other than the follower's DistanceData.
    static void TransformFollower(const Follower& follower, const DistanceData& placement);

    // --- Shared with train movement ---

    // True when the follower has run off its branch in its direction of travel.
    static bool ProgressCheck(const VeltraData& data, const Follower& follower);
    // How far past an end of its branch the follower stands (0 while on it).
    static float Overshoot(const VeltraData& data, const Follower& follower);
    // The same for a progress on a branch of that length.
    static float Overshoot(float progress, float branchDistance);
    // The node a follower reaches at the end it runs towards. Throws for a branch without nodes.
    static const Node& EndNode(const Branch& branch, bool reverse, int branchKey);
    // The first junction whose node is `node`, or null.
    static SharedNode* FindSharedNode(VeltraData& data, const Node& node);
    // The branches J offers a follower arriving on `currentKey`, in J's order: every connected
    // branch but the current one, through the smooth-junction filter (and at least two nodes)
    // at a Smooth node, less the first occurrence of TrainClass::mExcludeBranch.
    static std::vector<int> AvailableBranches(const VeltraData& data, int currentKey, const SharedNode& J);
    // The track's own choice among the candidates: at a Random junction a uniformly random
    // candidate, at a Defined one the first of _Forward, _Left, _Right, _Backward that is a
    // candidate, else the first candidate; with no candidate at all, `currentKey`; any other
    // junction type gives 0.
    static int OwnPick(const SharedNode& J, const std::vector<int>& candidates, int currentKey);
    // Places a follower, already given its new key, on that branch at J (see SetFollowerBranchKey).
    static void EnterBranch(const VeltraData& data, const SharedNode& J, Follower& follower, float overshoot);
    // Where EnterBranch puts a follower entering branch `key` at J.
    struct Entry {
        bool reverse;
        float progress;
    };
    static Entry EntryAt(const VeltraData& data, const SharedNode& J, int key, float overshoot);
    // 1 with ConstantSpeed, else the follower's branch's speed factor at its last placement,
    // divided by 100.
    static float SpeedFactorAt(const VeltraData& data, const Follower& follower);
};
