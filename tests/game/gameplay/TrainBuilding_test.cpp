#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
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

// How far along Z a car's shapes reach in the world. Every primitive fits the unit cube, so its
// eight corners bound it. Shadows (flat discs on the ground) are left out: they may run into
// each other, the cars' bodies may not.
std::pair<float, float> BodySpanAlongZ(eng::SceneObject* car) {
    std::pair<float, float> span{1e9f, -1e9f};
    for (eng::MeshRenderer* shape : car->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        if (shape->Mesh() == eng::MeshKind::Disc) continue;
        const glm::mat4 world = shape->GetTransform().LocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 p =
                world * glm::vec4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f, 1);
            span = {std::min(span.first, p.z), std::max(span.second, p.z)};
        }
    }
    return span;
}

TEST_F(TrainBuildingTest, TheShippedCarsStandApartWhereTheLevelsSpaceThem) {
    // The levels' spacing: followers half a unit apart, a car on every fourth (gab 2).
    Build(13);
    controller->InitTrain(HeadPrefab(), WagonPrefab(), 4);
    std::vector<std::pair<float, float>> spans{BodySpanAlongZ(controller->mTrainHead->GetObject())};
    for (const auto& wagon : controller->mTrainWeagons) spans.push_back(BodySpanAlongZ(wagon->GetObject()));
    std::sort(spans.begin(), spans.end());
    ASSERT_EQ(spans.size(), 4u);
    for (size_t i = 1; i < spans.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cars " << i - 1 << " and " << i << " from the tail");
        // A gap on the straight leaves room for the bodies to turn on a bend before they meet.
        EXPECT_GT(spans[i].first - spans[i - 1].second, 0.05f);
    }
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
