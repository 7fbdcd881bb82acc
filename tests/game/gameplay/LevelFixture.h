#pragma once
// A small level built in code: a lead-in track (key 34) running along +Z to a junction with
// branches to the left (2), to the right (3) and straight on (4); the player's train of 61
// followers on the lead-in, heading for the junction; the steering, the controller, the train
// initializer with the shipped car templates, and a camera. Nothing runs until Frames().
#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/TrainInitializer.h"
#include "game/track/Veltra.h"
#include "tests/game/track/TrackFixture.h"

namespace test {

class LevelTest : public TrackTest {
protected:
    static constexpr int kFollowers = 61;
    static constexpr float kSpacing = 0.5f;
    static constexpr float kJunctionZ = 40;

    void SetUp() override {
        TrackTest::SetUp();
        camera = engine->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 20, -12});

        track = engine->CreateObject("Track")->AddComponent<Veltra>();
        VeltraData& d = track->VeltraData;
        junction = Point({0, 0, kJunctionZ});
        Describe(34, {Free(glm::vec3(0)), Free(junction)});
        Describe(2, {Free(junction), Free(glm::vec3(-30, 0, kJunctionZ))});
        Describe(3, {Free(junction), Free(glm::vec3(30, 0, kJunctionZ))});
        Describe(4, {Free(junction), Free(glm::vec3(0, 0, kJunctionZ + 60))});
        SharedNode j;
        j.Node = Free(junction);
        j.ConnectedBranches = {34, 2, 3, 4};
        d.SharedNodes.push_back(j);
        Train t;
        for (int i = 0; i < kFollowers; ++i) t.Wagons.push_back(Wagon(34, kSpacing * i));
        t.IsActive = true;
        d.Trains.push_back(t);

        steering = engine->CreateObject("Steering")->AddComponent<Tovric::PlayerTrainDelegete>();
        controller = engine->CreateObject("Controller")->AddComponent<Tovric::PlayerController>();
        controller->mVeltra = track;
        controller->mPlayerTrainDelegete = steering;
        initializer = engine->CreateObject("Initializer")->AddComponent<Tovric::TrainInitializer>();
        initializer->gab = 2;
        initializer->headPrefab =
            eng::SceneLoader::Prefab("prefabs/TrainHead.json")->GetComponent<Tovric::TrainNodeHead>();
        initializer->bodyPrefab =
            eng::SceneLoader::Prefab("prefabs/TrainWagon.json")->GetComponent<Tovric::TrainNodeWeagon>();
    }

    // Every callback runs guarded, so a fault inside one shows only as a logged error.
    void TearDown() override {
        for (const auto& line : eng::Log::Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        TrackTest::TearDown();
    }

    void Describe(int key, std::vector<Node> nodes) {
        track->VeltraData.DictBranches.Add(key, Branch{}).Nodes = std::move(nodes);
    }
    Train& PlayerTrain() { return track->VeltraData.Trains[0]; }
    Follower& HeadFollower() { return PlayerTrain().Wagons.back(); }
    Tovric::TrainNodeHead* Head() { return controller->mTrainHead.Get(); }
    Tovric::TrainNodeWeagon* WagonCar(int i) { return controller->mTrainWeagons.at(i).Get(); }
    // Runs frames until the train stops, at most `limit`.
    void RunUntilStopped(int limit = 600) {
        for (int f = 0; f < limit && PlayerTrain().IsActive; ++f) Frames(1);
    }

    eng::SceneObject* camera = nullptr;
    eng::SceneObject* junction = nullptr;
    Veltra* track = nullptr;
    Tovric::PlayerTrainDelegete* steering = nullptr;
    Tovric::PlayerController* controller = nullptr;
    Tovric::TrainInitializer* initializer = nullptr;
};

}  // namespace test
