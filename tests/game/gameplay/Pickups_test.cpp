/*
 * Runs the player's head into trees and gold on a straight track and checks that each pickup
 * counts once and then plays out its effect over the following frames. Pickups are copied from
 * prefabs and set on the head's line, while saws go into a list on the tree manager for the trees
 * to use. Contact comes from running frames or from moving a pickup onto a stopped head, and some
 * tests call the collection directly. Results are read from object state and from counts of log
 * lines. Sixty frames make a second.
 */
#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/SawItem.h"
#include "game/gameplay/Tree.h"
#include "game/gameplay/TreeManager.h"
#include "tests/game/LogCount.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace {

using Tovric::Gold;
using Tovric::SawItem;
using Tovric::Tree;
using Tovric::TreeManager;

class PickupsTest : public test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        saws = engine->CreateObject("TreeManager")->AddComponent<TreeManager>();
    }
    Tree* PlaceTree(float z) {
        Tree* tree = eng::Instantiate(eng::SceneLoader::Prefab("prefabs/Tree.json")->GetComponent<Tree>());
        tree->GetTransform().SetPosition({0, 0, z});
        return tree;
    }
    Gold* PlaceGold(float z) {
        Gold* gold = eng::Instantiate(eng::SceneLoader::Prefab("prefabs/Gold.json")->GetComponent<Gold>());
        gold->GetTransform().SetPosition({0, 0, z});
        return gold;
    }
    // The list holds the same instance that is returned, so a test can watch a saw while the
    // manager hands it out.
    SawItem* AddSaw() {
        SawItem* saw = eng::Instantiate(eng::SceneLoader::Prefab("prefabs/Saw.json")->GetComponent<SawItem>());
        saws->mSawItemList.push_back(saw);
        return saw;
    }

    TreeManager* saws = nullptr;
};

TEST_F(PickupsTest, MoreTreesWithinTheSawTimeThanSawsAreStillAllCut) {
    std::vector<SawItem*> pool{AddSaw(), AddSaw()};
    std::vector<Tree*> trees;
    for (float z : {31.0f, 32.0f, 33.0f, 34.0f}) trees.push_back(PlaceTree(z));
    // 20 units a second: the head runs through all four within 0.2 s.
    int shownAtOnce = 0;
    // The head starts at z 30 and moves a third of a unit a frame, so 15 frames take it to about
    // 35, past the last tree. That is 0.25 s, less than the 0.3 s a saw works, so the later trees
    // are met while both saws are busy.
    for (int f = 0; f < 15; ++f) {
        Frames(1);
        int shown = 0;
        for (SawItem* s : pool) shown += s->GetObject()->ActiveSelf();
        shownAtOnce = std::max(shownAtOnce, shown);
    }
    for (Tree* t : trees) EXPECT_TRUE(t->mIsCutted);
    EXPECT_EQ(4, test::LogCount("被收割"));
    EXPECT_EQ(2, shownAtOnce);
    // A saw shows where its tree wants it.
    EXPECT_EQ(trees[0]->mSawPosition->GetTransform().Position(), pool[0]->GetTransform().Position());

    Frames(30);  // past the saw time of the last tree
    for (Tree* t : trees) {
        EXPECT_FALSE(t->mTreeNormal->ActiveSelf());
        EXPECT_TRUE(t->mTreeCutted->ActiveSelf());
    }
    for (SawItem* s : pool) {
        EXPECT_FALSE(s->mIsInUse);
        EXPECT_FALSE(s->GetObject()->ActiveSelf());
    }
}

TEST_F(PickupsTest, ATreeFallsOnlyOnceItsSawIsDone) {
    AddSaw();
    Tree* tree = PlaceTree(31);
    int frames = 0;
    while (!tree->mIsCutted && frames++ < 60) Frames(1);
    ASSERT_TRUE(tree->mIsCutted);
    Frames(12);  // 0.2 s of the 0.3 s
    EXPECT_TRUE(tree->mTreeNormal->ActiveSelf());
    EXPECT_TRUE(saws->mSawItemList[0]->mIsInUse);
    Frames(8);
    EXPECT_FALSE(tree->mTreeNormal->ActiveSelf());
    EXPECT_TRUE(tree->mTreeCutted->ActiveSelf());
    EXPECT_TRUE(tree->mCutParticle->isPlaying());
}

TEST_F(PickupsTest, ASecondContactWithAPickupDoesNothing) {
    AddSaw();
    Gold* gold = PlaceGold(60);
    Tree* tree = PlaceTree(60);
    // A stopped head cannot reach the pickups at z 60, so the only contacts are those made by hand
    // below.
    controller->mTrainSpeed = 0;
    Frames(1);
    for (int contact = 0; contact < 2; ++contact) {
        // The head is put into both volumes, then taken out again.
        gold->GetTransform().SetPosition(Head()->GetTransform().Position());
        tree->GetTransform().SetPosition(Head()->GetTransform().Position());
        Frames(1);
        // A frame spent apart ends the overlap, so the next round is a new contact and not the old
        // one continuing.
        gold->GetTransform().SetPosition({0, 0, 60});
        tree->GetTransform().SetPosition({0, 0, 60});
        Frames(1);
    }
    EXPECT_EQ(1, test::LogCount("金币+1"));
    EXPECT_EQ(1, test::LogCount("被收割"));
    gold->OnCollected(nullptr);  // a linked head reaching it directly
    tree->OnCollected(nullptr);
    EXPECT_EQ(1, test::LogCount("金币+1"));
    EXPECT_EQ(1, test::LogCount("被收割"));
}

TEST_F(PickupsTest, AGoldPieceHopsUpAndVanishes) {
    Gold* gold = PlaceGold(60);
    Frames(1);
    gold->OnCollected(nullptr);
    Frames(9);  // 0.15 s up
    EXPECT_NEAR(5.0f, gold->GetTransform().Position().y, 0.05f);
    Frames(10);
    EXPECT_FALSE(gold->GetObject()->ActiveSelf());
    EXPECT_NEAR(0.0f, gold->GetTransform().Position().y, 1e-4f);
}

}  // namespace
