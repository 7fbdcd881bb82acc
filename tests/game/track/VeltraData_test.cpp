/*
 * Checks how a track is stored and what its records promise to the code that uses them. A level
 * file holds the branches as two parallel lists, Keys and Values, and loading pairs them into a
 * map that keeps insertion order. Several tests write a scene into temporary assets, load it by
 * name and look up its Veltra; others work on records directly, for node identity, defaults and
 * the map's stamp. UseTempAssets has to come before WriteAsset, and the Veltra must be looked up
 * again after another load.
 */
#include <set>
#include <string>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/track/TrackView.h"
#include "game/track/Veltra.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using nlohmann::json;

class VeltraDataTest : public test::TrackTest {
protected:
    // A level with four points and a track whose stored branch map is `keys` and `values`.
    Veltra* LoadLevel(const std::string& keys, const std::string& values) {
        UseTempAssets();
        // The JSON is joined as plain text, so both arguments must already be valid arrays, and
        // the refs in the branches must be ids from 1 to 4.
        WriteAsset("scenes/Level.json", R"({"objects": [
            {"id": 1, "name": "P1", "position": [0, 0, 0]},
            {"id": 2, "name": "P2", "position": [0, 0, 10]},
            {"id": 3, "name": "P3", "position": [10, 0, 10]},
            {"id": 4, "name": "P4", "position": [10, 0, 20]},
            {"id": 9, "name": "Track", "components": [{"type": "Veltra", "fields": {"mTrainClassSpeed": 20,
              "VeltraData": {"Smoothness": 8, "Keys": )" +
                                            keys + R"(, "Values": )" + values + R"(,
                "SharedNodes": [{"Node": {"Point": {"ref": 2}, "_Type": 0}, "ConnectedBranches": [7, 3]}]}}}]}]})");
        eng::SceneManager::LoadScene("Level");
        return engine->FindObjectOfType<Veltra>();
    }
    static std::string BranchJson(int from, int to) {
        return R"({"Nodes": [{"Point": {"ref": )" + std::to_string(from) + R"(}, "_Type": 0},
                             {"Point": {"ref": )" +
               std::to_string(to) + R"(}, "_Type": 0}]})";
    }
    static std::vector<int> KeysOf(const VeltraData& d) {
        std::vector<int> keys;
        // Keys are listed as the map iterates, unsorted, because the order is part of what the
        // tests check.
        for (const auto& [key, branch] : d.DictBranches) keys.push_back(key);
        return keys;
    }
    static std::vector<std::string> PointNames(const Branch& b) {
        std::vector<std::string> names;
        // A node without a point gives an empty name, so the list stays as long as the node list.
        for (const Node& n : b.Nodes) names.push_back(n.Point ? n.Point->Name() : "");
        return names;
    }
};

TEST_F(VeltraDataTest, StoringAndReloadingKeepsEveryBranchUnderItsKeyInOrder) {
    Veltra* v =
        LoadLevel("[7, 3, 12]", "[" + BranchJson(1, 2) + ", " + BranchJson(2, 3) + ", " + BranchJson(3, 4) + "]");
    ASSERT_NE(v, nullptr);
    // 7, 3, 12 is neither rising nor falling, so a map sorted by key would fail here.
    EXPECT_EQ((std::vector<int>{7, 3, 12}), KeysOf(v->VeltraData));
    EXPECT_EQ((std::vector<std::string>{"P2", "P3"}), PointNames(v->VeltraData.DictBranches.At(3)));

    // Saved again, the map goes back into the two lists; loaded from that, it is the same map.
    v->VeltraData.DictBranches.Add(5, v->VeltraData.DictBranches.At(7));
    const json saved = eng::SceneLoader::Save(engine->RootsOf(engine->ActiveScene()));
    json fields;
    // The track is found by name, so its place in the saved object list does not matter. Veltra is
    // its one component, hence index 0.
    for (const json& o : saved["objects"])
        if (o["name"] == "Track") fields = o["components"][0]["fields"]["VeltraData"];
    EXPECT_EQ(json::parse("[7, 3, 12, 5]"), fields["Keys"]);
    ASSERT_EQ(4u, fields["Values"].size());
    WriteAsset("scenes/Again.json", saved.dump());
    eng::SceneManager::LoadScene("Again");
    Veltra* again = engine->FindObjectOfType<Veltra>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ((std::vector<int>{7, 3, 12, 5}), KeysOf(again->VeltraData));
    EXPECT_EQ((std::vector<std::string>{"P1", "P2"}), PointNames(again->VeltraData.DictBranches.At(5)));
    EXPECT_EQ(20, again->mTrainClassSpeed);
    EXPECT_EQ(8, again->VeltraData.Smoothness);
}

TEST_F(VeltraDataTest, ListsOfUnequalLengthsKeepOnlyThePairsOfTheShorter) {
    struct Case {
        const char* keys;
        int values;
        std::vector<int> kept;
    };
    // Pairs are formed from the front until the shorter list ends: min(3, 2) = 2, min(1, 3) = 1
    // and min(0, 2) = 0.
    const Case cases[] = {{"[1, 2, 3]", 2, {1, 2}}, {"[4]", 3, {4}}, {"[]", 2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string values = "[";
        // Value i runs from point i + 1 to point i + 2, so three values use up the level's four
        // points.
        for (int i = 0; i < c.values; ++i) values += (i ? ", " : "") + BranchJson(1 + i, 2 + i);
        Veltra* v = LoadLevel(c.keys, values + "]");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(c.kept, KeysOf(v->VeltraData));
        // Written back, the lists pair up again.
        v->VeltraData.OnBeforeSerialize();
        EXPECT_EQ(c.kept, v->VeltraData.Keys);
        EXPECT_EQ(c.kept.size(), v->VeltraData.Values.size());
    }
}

TEST_F(VeltraDataTest, ARepeatedKeyIsALevelFaultNamingTheKey) {
    try {
        // The two 7s are not neighbours, so comparing adjacent keys alone would miss the repeat.
        LoadLevel("[7, 3, 7]", "[" + BranchJson(1, 2) + ", " + BranchJson(2, 3) + ", " + BranchJson(3, 4) + "]");
        FAIL() << "the level should not load";
    } catch (const eng::SceneError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("scenes/Level.json"), std::string::npos) << m;
        EXPECT_NE(m.find("branch key 7 is stored twice"), std::string::npos) << m;
    }
    // A failed load must leave no half-built track behind; the flush lets pending destruction
    // finish before the search.
    engine->FlushDestroyed();
    EXPECT_EQ(engine->FindObjectOfType<Veltra>(true), nullptr);
}

TEST_F(VeltraDataTest, NodesAreTheSameWhenTheirPointIsTheSameObject) {
    eng::SceneObject* p = Point({0, 0, 0});
    Node a = Free(p), b = Smooth(p, {0, 0, -1}, {0, 0, 1}), other = Free(glm::vec3(1, 0, 0));
    // Type and handles differ, yet the nodes are equal, so their hashes must agree too or a hashed
    // container would hold them as two.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(std::hash<Node>{}(a), std::hash<Node>{}(b));
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(a.Equals(nullptr));
    // A node without a point counts as equal to null.
    EXPECT_TRUE(Node{}.Equals(nullptr));

    VeltraData d;
    std::vector<Node> nodes;
    for (int i = 0; i < 4; ++i) nodes.push_back(Free(glm::vec3(0, 0, 10.0f * i)));
    nodes.push_back(b);
    AddBranch(d, 1, nodes);
    // The branch's first node also lies at the origin but has an object of its own, so the answer
    // is 4 and not 0: the search goes by object, not by position.
    EXPECT_EQ(4, a.LocalIndex(d, 1));
    // -1 says that the branch has no such node, whereas a key without a branch is an error and
    // throws.
    EXPECT_EQ(-1, other.LocalIndex(d, 1));
    EXPECT_THROW(a.LocalIndex(d, 99), std::out_of_range);
}

TEST_F(VeltraDataTest, FreshRecordsCarryTheDefaultsMovementReliesOn) {
    const SharedNode j;
    EXPECT_EQ(SharedNodeType::Random, j._Type);
    // -1 means that the direction names no branch; 0 could be taken for a key.
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1}), (std::vector<int>{j._Left, j._Right, j._Forward, j._Backward}));
    const Follower f;
    EXPECT_EQ(2.5f, f.Speed);
    EXPECT_TRUE(f.Rot);
    EXPECT_EQ(0, f.DistanceData.Index);
    // glm's constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(glm::quat(1, 0, 0, 0), f.DistanceData.Rotation);
    const Train t;
    EXPECT_TRUE(t.IsForward);
    EXPECT_FALSE(t.IsActive);
    EXPECT_EQ("Your name here", t.Name);
    const VeltraData d;
    EXPECT_EQ(20, d.Smoothness);
    EXPECT_EQ(RefAxis::Y, d.ReferenceAxis);
    EXPECT_TRUE(d.InterpolateRotation);
    EXPECT_EQ(1, Veltra().mTrainClassSpeed);
}

TEST_F(VeltraDataTest, ALevelFromItsSceneFileStartsAndRunsItsTrain) {
    UseTempAssets();
    // The head starts 0.5 ahead of the tail. At 20 a second they cover about 20 of the branch's
    // 50, so the end of the track plays no part in the result.
    WriteAsset("scenes/Run.json", R"({"objects": [
        {"id": 1, "name": "A", "position": [0, 0, 0]},
        {"id": 2, "name": "B", "position": [0, 0, 50]},
        {"id": 3, "name": "Tail"},
        {"id": 4, "name": "Head"},
        {"id": 9, "name": "Track", "components": [
          {"type": "Veltra", "fields": {"mTrainClassSpeed": 20, "VeltraData": {
            "Keys": [34], "Values": [{"Nodes": [{"Point": {"ref": 1}, "_Type": 0}, {"Point": {"ref": 2}, "_Type": 0}]}],
            "Trains": [{"IsActive": true, "OnMoveEvent": [], "Wagons": [
              {"_BranchKey": 34, "Progress": 1.0, "FollowerGO": {"ref": 3}},
              {"_BranchKey": 34, "Progress": 1.5, "FollowerGO": {"ref": 4}}]}]}}},
          {"type": "TrackView"}]}]})");
    eng::SceneManager::LoadScene("Run");
    Frames(60);
    // A second at 20, and the placing step at start with the stored speed of 2.5.
    const float tail = 1.0f + 20.0f + 2.5f * kDt;
    const Train& t = engine->FindObjectOfType<Veltra>()->VeltraData.Trains[0];
    EXPECT_NEAR(tail, t.Wagons[0].Progress, 1e-3f);
    EXPECT_NEAR(0.5f, t.Wagons[1].Progress - t.Wagons[0].Progress, 1e-4f);
    // Its object trails by the step just made.
    EXPECT_NEAR(tail + 0.5f - 0.5f * kDt, engine->Find("Head")->GetTransform().Position().z, 1e-3f);
    EXPECT_EQ(1u, engine->FindObjectOfType<TrackView>()->Polylines().size());
}

// A branch address kept with the map's stamp must never outlive a change of the map.
TEST_F(VeltraDataTest, TheBranchMapsStampChangesWheneverBranchesMayHaveMoved) {
    BranchDictionary a;
    // Starts with the empty map's stamp, so the first Add already has a value to differ from.
    std::set<uint64_t> seen{a.Stamp()};
    // insert reports false for a value already present, so a stamp must differ from all those
    // recorded before, whichever map they came from. If a copy took over its source's stamp, an
    // address kept for one map would seem valid for the other.
    auto fresh = [&](uint64_t stamp) { return seen.insert(stamp).second; };
    a.Add(1, Branch{});
    EXPECT_TRUE(fresh(a.Stamp())) << "Add";
    const uint64_t beforeLookup = a.Stamp();
    // One lookup that finds its key and one that does not; neither may change the stamp.
    a.At(1);
    a.Find(2);
    EXPECT_EQ(beforeLookup, a.Stamp()) << "looking up moves nothing";
    BranchDictionary copy(a);
    EXPECT_TRUE(fresh(copy.Stamp())) << "copy";
    // Moving takes the branches out of the source as well, so both maps need new stamps.
    BranchDictionary moved(std::move(copy));
    EXPECT_TRUE(fresh(moved.Stamp())) << "move, the target";
    EXPECT_TRUE(fresh(copy.Stamp())) << "move, the source";
    copy = a;
    EXPECT_TRUE(fresh(copy.Stamp())) << "copy assignment";
    moved = std::move(copy);
    EXPECT_TRUE(fresh(moved.Stamp()) && fresh(copy.Stamp())) << "move assignment";
    // Addresses kept from before the clear point at branches that are gone, so emptying the map
    // counts as a change too.
    a.Clear();
    EXPECT_TRUE(fresh(a.Stamp())) << "Clear";
}

}  // namespace
