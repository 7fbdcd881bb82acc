#include "game/gameplay/TrainNode.h"

#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/Gold.h"
#include "tests/game/gameplay/BattleLevelFixture.h"

namespace {

using Tovric::TrainNode;
using Tovric::TrainNodeType;

// A chain of linked cars standing 10 units apart along X, far from the level's train: a head,
// two body cars and a tail, each with a small volume and an animator. Like cars loaded from a
// scene, each wakes with its fields set; the cars behind the head may start hidden.
template <class Base>
class LinkedCars : public Base {
protected:
    void MakeChain(bool carsShown = true) {
        for (int i = 0; i < 4; ++i) {
            eng::SceneObject* o = this->engine->CreateObject("Car " + std::to_string(i));
            o->SetActive(false);
            o->GetTransform().SetPosition({100.0f + 10 * i, 0, 0});
            o->template AddComponent<eng::SphereCollider>()->isTrigger = true;
            eng::SceneObject* model = this->engine->CreateObject("Model", o);
            model->template AddComponent<eng::Animator>();
            eng::SceneObject* effect = this->engine->CreateObject("Smoke", o);
            effect->SetActive(false);
            auto* car = o->template AddComponent<TrainNode>();
            car->NodeType = i == 0 ? TrainNodeType::Head : i == 3 ? TrainNodeType::Tail : TrainNodeType::Body;
            car->crashEffects.push_back(effect->template AddComponent<eng::ParticleEffect>());
            cars.push_back(car);
        }
        for (int i = 0; i < 3; ++i) cars[i]->nextNode = cars[i + 1];
        for (int i = 3; i >= 0; --i) cars[i]->GetObject()->SetActive(i == 0 || carsShown);
    }
    void Touch(int a, int b) {
        cars[a]->GetTransform().SetPosition(cars[b]->GetTransform().Position());
        this->Frames(1);
    }
    std::vector<TrainNode*> cars;
};

class TrainNodeTest : public LinkedCars<test::LevelTest> {};
class TrainNodeInRunTest : public LinkedCars<test::BattleLevelTest> {};

TEST_F(TrainNodeTest, NonHeadCarsFindTheirAnimatorAmongTheirChildren) {
    MakeChain();
    EXPECT_FALSE(cars[0]->mAnimator);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(cars[i]->mAnimator) << i;
}

TEST_F(TrainNodeTest, TheHeadTouchingItsNextCarIsNoCrashAnyOtherCarIs) {
    MakeChain();
    Frames(1);
    Touch(0, 1);
    EXPECT_FALSE(eng::Log::Contains("撞车了"));
    EXPECT_TRUE(PlayerTrain().IsActive);

    cars[0]->GetTransform().SetPosition({0, 50, 0});
    Frames(1);
    Touch(0, 2);
    EXPECT_TRUE(eng::Log::Contains("撞车了"));
    EXPECT_FALSE(PlayerTrain().IsActive);
    EXPECT_TRUE(cars[0]->crashEffects[0]->GetObject()->ActiveSelf());
    EXPECT_TRUE(cars[0]->crashEffects[0]->isPlaying());
}

TEST_F(TrainNodeTest, ABodyCarNeitherCrashesNorCollects) {
    MakeChain();
    auto* gold = engine->CreateObject("Gold");
    gold->AddComponent<eng::SphereCollider>()->isTrigger = true;
    Tovric::Gold* piece = gold->AddComponent<Tovric::Gold>();
    gold->GetTransform().SetPosition({200, 0, 0});
    Frames(1);
    Touch(1, 3);
    gold->GetTransform().SetPosition(cars[2]->GetTransform().Position());
    Frames(1);
    EXPECT_FALSE(eng::Log::Contains("撞车了"));
    EXPECT_FALSE(piece->collected);
    // The head collects what it runs into, through the pickup's own collection.
    gold->GetTransform().SetPosition(cars[0]->GetTransform().Position());
    Frames(1);
    EXPECT_TRUE(piece->collected);
    EXPECT_TRUE(eng::Log::Contains("收割"));
}

TEST_F(TrainNodeInRunTest, TheHeadShowsTheCarsTheScoreAllowsOneASecondAndHidesTheRest) {
    battle->AddScore(20);  // two cars at 10 points a car
    MakeChain(false);
    // The head started the reveal when it woke.
    EXPECT_TRUE(cars[1]->GetObject()->ActiveSelf());
    EXPECT_FALSE(cars[2]->GetObject()->ActiveSelf());
    Frames(50);
    EXPECT_FALSE(cars[2]->GetObject()->ActiveSelf());
    Frames(20);
    EXPECT_TRUE(cars[2]->GetObject()->ActiveSelf());
    EXPECT_TRUE(cars[2]->mAnimator->IsTriggerSet("show") || cars[2]->mAnimator->CurrentStateName() == "show");
    EXPECT_FALSE(cars[3]->GetObject()->ActiveSelf());

    // A shown car beyond a lower count is hidden again.
    cars[3]->GetObject()->SetActive(true);
    cars[0]->UpdateVisible();
    Frames(1);
    EXPECT_FALSE(cars[3]->GetObject()->ActiveSelf());
}

TEST_F(TrainNodeInRunTest, TheWinCheersDownTheChainAndTheTailEndsIt) {
    MakeChain();
    table->mStageType = Tovric::BattleStageType::NotInitYet;  // no result panel to open here
    cars[0]->OnWin();
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(cars[i]->mAnimator->IsTriggerSet("win")) << i;
    EXPECT_TRUE(battle->battleResult->winAnimationFinish);
    EXPECT_EQ(cars[3], cars[0]->GetTail());
    EXPECT_EQ(cars[3], cars[3]->GetTail());
}

}  // namespace
