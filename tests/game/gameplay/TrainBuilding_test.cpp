#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainInitializer.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::PlayerController;
using Tovric::TrainNodeHead;
using Tovric::TrainNodeWeagon;

class TrainBuildingTest : public test::GameTest {
protected:
    // A track whose player train has `followers` followers, each with its own object, and the
    // controller driving it. The track never starts: only the cars' placement matters here.
    void Build(int followers) {
        track = engine->CreateObject("Track")->AddComponent<Veltra>();
        track->SetEnabled(false);
        Train t;
        for (int i = 0; i < followers; ++i) {
            Follower f;
            f.FollowerGO = engine->CreateObject("Follower " + std::to_string(i));
            f.FollowerGO->GetTransform().SetPosition({0, 0, 0.5f * i});
            t.Wagons.push_back(f);
        }
        track->VeltraData.Trains.push_back(t);
        controller = engine->CreateObject("Controller")->AddComponent<PlayerController>();
        controller->mVeltra = track;
    }
    eng::SceneObject* FollowerObject(int i) { return track->VeltraData.Trains[0].Wagons[i].FollowerGO.Get(); }
    static TrainNodeHead* HeadPrefab() {
        return eng::SceneLoader::Prefab("prefabs/TrainHead.json")->GetComponent<TrainNodeHead>();
    }
    static TrainNodeWeagon* WagonPrefab() {
        return eng::SceneLoader::Prefab("prefabs/TrainWagon.json")->GetComponent<TrainNodeWeagon>();
    }

    Veltra* track = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(TrainBuildingTest, SixtyOneFollowersAndGapFourGiveFifteenHiddenWagonsNearestTheHeadFirst) {
    Build(61);
    controller->InitTrain(HeadPrefab(), WagonPrefab(), 4);

    ASSERT_TRUE(controller->mTrainHead);
    EXPECT_EQ(controller->mTrainHead->GetObject()->Parent(), FollowerObject(60));
    EXPECT_EQ(controller->mTrainHead->GetTransform().LocalPosition(), glm::vec3(0));
    ASSERT_EQ(controller->mTrainWeagons.size(), 15u);
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(testing::Message() << "wagon " << c);
        TrainNodeWeagon* w = controller->mTrainWeagons[c].Get();
        EXPECT_EQ(w->mIndex, c);
        EXPECT_EQ(w->GetObject()->Parent(), FollowerObject(56 - 4 * c));
        EXPECT_FALSE(w->mIsActive);
        EXPECT_FALSE(w->GetObject()->ActiveSelf());
    }
}

TEST_F(TrainBuildingTest, TheInitializerSpacesWagonsTwiceItsGab) {
    Build(9);
    auto* init = engine->CreateObject("Initializer")->AddComponent<Tovric::TrainInitializer>();
    init->gab = 1;
    init->headPrefab = HeadPrefab();
    init->bodyPrefab = WagonPrefab();
    Frames(1);
    ASSERT_EQ(controller->mTrainWeagons.size(), 4u);
    EXPECT_EQ(controller->mTrainWeagons[0]->GetObject()->Parent(), FollowerObject(6));
    EXPECT_EQ(controller->mTrainWeagons[3]->GetObject()->Parent(), FollowerObject(0));
}

TEST_F(TrainBuildingTest, TheHeadCarriesTheTagPickupsAndWagonsLookFor) {
    Build(2);
    controller->InitTrain(HeadPrefab(), WagonPrefab(), 1);
    auto* collider = controller->mTrainHead->GetComponent<eng::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_TRUE(collider->CompareTag("TrainHead"));
    // The copy's references point into the copy, not back at the template.
    EXPECT_EQ(controller->mTrainHead->mDirSign->Parent(), controller->mTrainHead->GetObject());
}

}  // namespace
