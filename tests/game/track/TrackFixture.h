#pragma once
// Small networks built in code for the track tests: free or smooth nodes on point objects,
// branches sampled as they are added, junctions and trains.
#include <initializer_list>
#include <vector>

#include "game/track/KeyboardThrottle.h"
#include "game/track/SplineCreationClass.h"
#include "game/track/TrainClass.h"
#include "game/track/VeltraData.h"
#include "tests/support/game/GameTest.h"

namespace test {

class TrackTest : public GameTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        ResetShared();
        engine->Step(kDt);  // movement steps read the frame time
    }
    void TearDown() override {
        ResetShared();
        GameTest::TearDown();
    }
    static void ResetShared() {
        TrainClass::TrainAtSharedNode.RemoveAllListeners();
        TrainClass::mExcludeBranch = -1;
        KeyboardThrottle::KeySource = nullptr;
        VeltraData::KeyboardInputValue = 0;
    }

    eng::SceneObject* Point(const glm::vec3& p) {
        eng::SceneObject* o = engine->CreateObject("point");
        o->GetTransform().SetPosition(p);
        return o;
    }
    static Node Free(eng::SceneObject* point, int speedFactor = 100) {
        Node n;
        n.Point = point;
        n._Type = NodeType::Free;
        n.SpeedFactor = speedFactor;
        return n;
    }
    Node Free(const glm::vec3& p, int speedFactor = 100) { return Free(Point(p), speedFactor); }
    // A smooth node with both handles on objects of their own.
    Node Smooth(eng::SceneObject* point, const glm::vec3& handle1, const glm::vec3& handle2) {
        Node n;
        n.Point = point;
        n._Type = NodeType::Smooth;
        n.Point1 = Point(handle1);
        n.Point2 = Point(handle2);
        return n;
    }
    // Adds and samples the branch. The reference lasts until the next branch is added.
    static Branch& AddBranch(VeltraData& d, int key, std::vector<Node> nodes) {
        Branch& b = d.DictBranches.Add(key, Branch{});
        b.Nodes = std::move(nodes);
        SplineCreationClass::UpdateBranch(d, b);
        return b;
    }
    static SharedNode& AddJunction(VeltraData& d, const Node& node, std::vector<int> branches) {
        SharedNode j;
        j.Node = node;
        j.ConnectedBranches = std::move(branches);
        d.SharedNodes.push_back(j);
        return d.SharedNodes.back();
    }
    Follower Wagon(int key, float progress, bool reverse = false) {
        Follower f;
        f._BranchKey = key;
        f.Progress = progress;
        f.Reverse = reverse;
        f.FollowerGO = engine->CreateObject("wagon");
        return f;
    }
    // A running forward train at the step speed the track gives the player's train.
    static Train& AddTrain(VeltraData& d, std::vector<Follower> wagons) {
        Train t;
        t.Wagons = std::move(wagons);
        t.IsActive = true;
        t.Speed = 0.5f;
        d.Trains.push_back(std::move(t));
        return d.Trains.back();
    }
    static TrainClass::data StepOf(Train& t, int i) { return TrainClass::data{&t.Wagons[i], &t, i}; }
};

}  // namespace test
