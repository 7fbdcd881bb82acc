#include "game/gameplay/DirPointer.h"

#include "engine/physics/SphereCollider.h"
#include "game/gameplay/TrainNodeHead.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::DirPointer;
using Tovric::Pointer;

class DirPointerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::SceneObject* root = engine->CreateObject("DirPointer");
        root->GetTransform().SetPosition({0, 0, 50});
        auto* volume = root->AddComponent<eng::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 3;
        pointer = root->AddComponent<DirPointer>();
        pointer->stables.push_back(engine->CreateObject("Stable", root));
        pointer->dot = engine->CreateObject("Dot", root);
        // Straight ahead (+Z), to the right, straight back; and an entry left empty.
        for (float yaw : {0.0f, 90.0f, 180.0f}) {
            eng::SceneObject* arrow = engine->CreateObject("Arrow", root);
            arrow->GetTransform().SetEulerAngles({0, yaw, 0});
            auto* p = arrow->AddComponent<Pointer>();
            p->forwardSign = arrow;
            pointer->pointers.push_back(p);
        }
        pointer->pointers.push_back(nullptr);
    }
    bool Shown(int arrow) const { return pointer->pointers[arrow]->GetObject()->ActiveSelf(); }
    // A car driving along +Z with a small volume of its own, far from the pointer.
    eng::SceneObject* Car(bool head) {
        eng::SceneObject* car = engine->CreateObject(head ? "Head" : "Wagon");
        car->GetTransform().SetPosition({0, 0, 0});
        car->AddComponent<eng::SphereCollider>()->radius = 0.5f;
        if (head) car->AddComponent<Tovric::TrainNodeHead>()->mDirSign = car;
        return car;
    }

    DirPointer* pointer = nullptr;
};

TEST_F(DirPointerTest, AnArrowShowsUpToOneHundredAndTwentyDegreesFromTheHeading) {
    struct Case {
        glm::vec3 enterDir;
        bool ahead;  // the arrow pointing along +Z
    };
    // Dot products of the ahead arrow with these headings: 1, 0, -0.5 (exactly 120 degrees
    // for unit vectors), just below -0.5, and -1.
    for (const Case& c : {Case{{0, 0, 1}, true}, Case{{1, 0, 0}, true}, Case{{0, 0, -0.5f}, true},
                          Case{{0, 0, -0.5001f}, false}, Case{{0, 0, -1}, false}}) {
        SCOPED_TRACE(testing::Message() << "heading z " << c.enterDir.z << ", x " << c.enterDir.x);
        pointer->Hide();
        pointer->Show(c.enterDir);
        EXPECT_EQ(c.ahead, Shown(0));
        EXPECT_TRUE(pointer->stables[0]->ActiveSelf());
        EXPECT_FALSE(pointer->dot->ActiveSelf());
    }
    // Heading straight ahead: right is at 90 degrees (shown), back at 180 (hidden).
    pointer->Show({0, 0, 1});
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST_F(DirPointerTest, OnlyTheHeadEnteringOrLeavingTheVolumeChangesTheArrows) {
    Frames(1);  // start hides everything
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(pointer->stables[0]->ActiveSelf());
    EXPECT_TRUE(pointer->dot->ActiveSelf());

    eng::SceneObject* wagon = Car(false);
    wagon->GetTransform().SetPosition({0, 0, 49});
    Frames(1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(pointer->dot->ActiveSelf());

    eng::SceneObject* head = Car(true);
    head->GetTransform().SetPosition({0, 0, 48});
    Frames(1);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(pointer->dot->ActiveSelf());

    wagon->GetTransform().SetPosition({0, 0, 0});  // the wagon leaving changes nothing
    Frames(1);
    EXPECT_TRUE(Shown(0));

    head->GetTransform().SetPosition({0, 0, 60});
    Frames(1);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(pointer->stables[0]->ActiveSelf());
    EXPECT_TRUE(pointer->dot->ActiveSelf());
}

}  // namespace
