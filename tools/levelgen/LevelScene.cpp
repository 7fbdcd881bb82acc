/*
 * Writes a finished level layout out as a scene document. LevelScene::Write makes one Writer,
 * whose Run adds the objects group by group to a single SceneDocument and then hands it over.
 * Every object is known by the id that Add or AddPrefab returns, and those ids become the
 * references stored in component data, so an object has to be added before anything can point at
 * it. That is why the track comes first: the player's controller refers to it. Places and
 * rotations mostly come ready from the layout and the track; only handle offsets, arrow rotations
 * and the scenery's centre are worked out here.
 */
#include "tools/levelgen/LevelScene.h"

#include <map>

#include "engine/math/Rotation.h"
#include "tools/levelgen/LevelChecker.h"

namespace levelgen {

namespace {

constexpr const char* kHeadPrefab = "prefabs/TrainHead.json";
constexpr const char* kWagonPrefab = "prefabs/TrainWagon.json";
constexpr const char* kSawPrefab = "prefabs/Saw.json";
constexpr const char* kTreePrefab = "prefabs/Tree.json";
constexpr const char* kGoldPrefab = "prefabs/Gold.json";
constexpr const char* kDirPointerPrefab = "prefabs/DirPointer.json";
constexpr const char* kPointerPrefab = "prefabs/Pointer.json";
constexpr const char* kSceneryPrefab = "prefabs/look/Scenery.json";

using Doc = SceneDocument;

// Holds its three inputs by reference, so they must outlive it; Write uses it as a temporary
// within one expression.
class Writer {
public:
    Writer(const LevelDescription& level, const LevelTrack& track, const LevelLayout& layout)
        : L(level), T(track), P(layout) {}

    SceneDocument Run() {
        Player(Track());
        TreeManager();
        Pickups();
        Pointers();
        Camera();
        Scenery();
        // D is a member, so a plain return would copy the whole document. The move leaves D spent,
        // which makes Run good for one call.
        return std::move(D);
    }

private:
    // Gives a branch's nodes in order. A junction node refers to the object Track has already
    // added, so branches that meet share it, while a curve node gets its own object with two
    // handle children. The map must hold every junction beforehand, because indexing it with an
    // unknown name would quietly insert id 0.
    json Nodes(const BranchDesc& b, long track, std::map<std::string, long>& junctions) {
        json nodes = json::array();
        const std::vector<CurveNode>& curves = T.CurveNodes(b.key);
        for (size_t i = 0; i < b.nodes.size(); ++i) {
            if (b.nodes[i].IsJunction()) {
                nodes.push_back({{"Point", Doc::Ref(junctions[b.nodes[i].junction])}, {"_Type", 0}});
                continue;
            }
            // The curves cover only the nodes between the two ends, so they lag by one: node 1
            // reads curve 0, node 2 reads curve 1. This needs a junction at both ends of the
            // branch; at i = 0 the index would wrap around.
            const CurveNode& c = curves[i - 1];
            const long node = D.Add("Branch " + std::to_string(b.key) + " node " + std::to_string(i), track);
            D.Position(node, c.position);
            const long in = D.Add("Handle in", node), out = D.Add("Handle out", node);
            // Handles are children of the node, so they are stored as offsets from it: a node at x
            // 10 with its handle at x 8 gets -2.
            D.Position(in, c.handleIn - c.position);
            D.Position(out, c.handleOut - c.position);
            nodes.push_back({{"Point", Doc::Ref(node)}, {"Point1", Doc::Ref(in)}, {"Point2", Doc::Ref(out)}});
        }
        return nodes;
    }

    // Adds one object per follower and returns the records that refer to them, keeping the
    // layout's order.
    json Wagons(long track) {
        const long train = D.Add("Train", track);
        json wagons = json::array();
        for (size_t i = 0; i < P.followers.size(); ++i) {
            const LaidFollower& f = P.followers[i];
            const long o = D.Add("Follower " + std::to_string(i), train);
            D.Position(o, f.place.position);
            D.Rotation(o, f.place.rotation);
            json w{{"_BranchKey", f.branch}, {"FollowerGO", Doc::Ref(o)}, {"Progress", Doc::Number(f.progress)}};
            if (f.reverse) w["Reverse"] = true;
            wagons.push_back(std::move(w));
        }
        return wagons;
    }

    // Junction objects are added before any branch is written, since Nodes looks their ids up. The
    // returned id is what Player links its controller to.
    long Track() {
        const long track = D.Add("Track");
        std::map<std::string, long> junctions;
        for (const JunctionDesc& j : L.junctions) {
            junctions[j.name] = D.Add("Junction " + j.name, track);
            D.Position(junctions[j.name], j.position);
        }
        // Keys and values are parallel arrays: the entry at one index in each describes the same
        // branch, so both must be filled in the same pass.
        json keys = json::array(), values = json::array();
        for (const BranchDesc& b : L.branches) {
            keys.push_back(b.key);
            values.push_back({{"Nodes", Nodes(b, track, junctions)}});
        }
        // Each junction is written again with the branches that meet there, using the same point
        // reference and type as the branch nodes carry.
        json shared = json::array();
        for (const JunctionDesc& j : L.junctions)
            shared.push_back(
                {{"Node", {{"Point", Doc::Ref(junctions[j.name])}, {"_Type", 0}}}, {"ConnectedBranches", j.branches}});
        // The stored speed is the step speed the track gives the player's train every frame, so
        // that the placing step at start moves it no differently.
        json train{{"Name", "Player"}, {"IsActive", true}, {"Speed", 0.5}, {"Wagons", Wagons(track)}};
        json data{{"Smoothness", L.smoothness},
                  {"Keys", std::move(keys)},
                  {"Values", std::move(values)},
                  {"SharedNodes", std::move(shared)},
                  {"Trains", json::array({std::move(train)})}};
        D.Component(track, "Veltra", {{"VeltraData", std::move(data)}, {"mTrainClassSpeed", LevelScene::kTrainSpeed}});
        D.Component(track, "TrackView");
        return track;
    }

    void Player(long track) {
        const long player = D.Add("Player");
        // The reference to PlayerTrainDelegete is built from an id and a component name alone, so
        // it can be written before that component is added below.
        D.Component(player, "PlayerController",
                    {{"mPlayerTrainDelegete", Doc::Ref(player, "PlayerTrainDelegete")},
                     {"mVeltra", Doc::Ref(track, "Veltra")},
                     {"mTrainSpeed", LevelScene::kTrainSpeed},
                     {"mCameraMoveSupport", true}});
        D.Component(player, "PlayerTrainDelegete", {{"mExcludeBranch", LevelChecker::kLeadIn}});
        // LevelSummary counts wagon cars from the same kGab: at 2 it reckons one car per 2 * 2 = 4
        // followers, so changing the constant moves both.
        D.Component(player, "TrainInitializer",
                    {{"gab", LevelScene::kGab},
                     {"headPrefab", Doc::Prefab(kHeadPrefab)},
                     {"bodyPrefab", Doc::Prefab(kWagonPrefab)}});
        // The handlers are named by strings, so the compiler will not notice when a method of
        // PlayerController is renamed.
        D.Component(player, "SwipeDetector",
                    {{"mOnSwipeLeft", Doc::Call(player, "TryToTrunLeft", "PlayerController")},
                     {"mOnSwipeRight", Doc::Call(player, "TryToTrunRight", "PlayerController")},
                     {"mOnSwipeUp", Doc::Call(player, "TryToTrunUp", "PlayerController")},
                     {"mOnSwipeDown", Doc::Call(player, "TryToTrunDown", "PlayerController")}});
    }

    void TreeManager() {
        const long manager = D.Add("TreeManager");
        json saws = json::array();
        // Saws are parented to the manager and get no position here; a count of 0 leaves the list
        // empty.
        for (int i = 0; i < L.saws; ++i)
            saws.push_back(Doc::Ref(D.AddPrefab(kSawPrefab, "Saw " + std::to_string(i), manager), "SawItem"));
        D.Component(manager, "TreeManager", {{"mSawItemList", std::move(saws)}});
    }

    void Pickups() {
        const long trees = D.Add("Trees"), gold = D.Add("Gold");
        int treeCount = 0, goldCount = 0;
        for (const PlacedPickup& p : P.pickups) {
            // Any kind other than Tree is written as gold. Each kind has its own counter, and only
            // the chosen side of the conditional advances, so the names in both groups run from 0
            // without gaps.
            const bool tree = p.row->kind == PickupKind::Tree;
            const long id = tree ? D.AddPrefab(kTreePrefab, "Tree " + std::to_string(treeCount++), trees)
                                 : D.AddPrefab(kGoldPrefab, "Gold " + std::to_string(goldCount++), gold);
            D.Position(id, p.place.position);
            D.Rotation(id, p.place.rotation);
            // The score is written only when it differs from 1; a pickup worth 1 keeps whatever
            // its prefab carries.
            if (p.row->score != 1) D.Component(id, tree ? "Tree" : "Gold", {{"score", p.row->score}});
        }
    }

    // Each pointer's arrows are added as its children first, and their references collected,
    // because the DirPointer component takes the finished list.
    void Pointers() {
        const long pointers = D.Add("Pointers");
        for (const PlacedPointer& p : P.pointers) {
            const long dp = D.AddPrefab(kDirPointerPrefab, "DirPointer " + p.junction->name, pointers);
            D.Position(dp, p.junction->position);
            json arrows = json::array();
            for (const PlacedPointer::Arrow& a : p.arrows) {
                const long arrow = D.AddPrefab(kPointerPrefab, "Pointer " + std::to_string(a.branch), dp);
                // Only a rotation is set: the arrow stays at its parent's place, the junction, and
                // is turned towards the branch's direction.
                D.Rotation(arrow, eng::LookRotation(a.direction));
                arrows.push_back(Doc::Ref(arrow, "Pointer"));
            }
            D.Component(dp, "DirPointer", {{"pointers", std::move(arrows)}});
        }
    }

    void Camera() {
        const long camera = D.Add("Main Camera");
        D.Tag(camera, "MainCamera");
        D.Position(camera, P.camera.position);
        D.Rotation(camera, P.camera.rotation);
        D.Component(camera, "CameraFollower");
        D.Component(camera, "Camera");  // the view the window draws
    }

    // The sun, and green ground under the whole level.
    void Scenery() {
        // Averages the junction positions by adding each one's share: x values 0, 10 and 20 give 0
        // + 3.33 + 6.67 = 10. Without junctions the loop never divides and the centre stays at the
        // origin.
        glm::vec3 centre(0);
        for (const JunctionDesc& j : L.junctions) centre += j.position / static_cast<float>(L.junctions.size());
        const long scenery = D.AddPrefab(kSceneryPrefab, "Scenery");
        // Only x and z follow the level; the height is held at 0 however high the junctions lie.
        D.Position(scenery, {centre.x, 0, centre.z});
    }

    const LevelDescription& L;
    const LevelTrack& T;
    const LevelLayout& P;
    SceneDocument D;
};

}  // namespace

SceneDocument LevelScene::Write(const LevelDescription& level, const LevelTrack& track, const LevelLayout& layout) {
    return Writer(level, track, layout).Run();
}

}  // namespace levelgen
