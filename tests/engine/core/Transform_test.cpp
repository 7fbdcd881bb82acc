// Parenting keeps an object where it stands in the world unless asked to keep its local values.
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "tests/support/TestSupport.h"

namespace {

using TransformTest = test::EngineTest;

TEST_F(TransformTest, SetParentKeepsTheWorldPlaceUnlessAskedNotTo) {
    auto* parent = engine->CreateObject("parent");
    parent->GetTransform().SetLocalPosition({10, 2, -4});
    parent->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto* child = engine->CreateObject("child");
    child->GetTransform().SetLocalPosition({1, 3, 5});

    child->SetParent(parent);
    const glm::vec3 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 1, 1e-4f);
    EXPECT_NEAR(world.y, 3, 1e-4f);
    EXPECT_NEAR(world.z, 5, 1e-4f);
    // Its local place is now measured in the parent's turned and doubled space.
    const glm::vec3 local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::length(local), glm::length(glm::vec3(1, 3, 5) - glm::vec3(10, 2, -4)) / 2, 1e-4f);

    auto* other = engine->CreateObject("other");
    other->GetTransform().SetLocalPosition({0, 0, 100});
    child->SetParent(other, false);
    EXPECT_NEAR(child->GetTransform().Position().z, 100 + local.z, 1e-4f) << "the local values stay";
    child->SetParent(nullptr);
    EXPECT_NEAR(child->GetTransform().Position().z, 100 + local.z, 1e-4f) << "back at the root, still in place";
}

// Two equal chains changed alike: one asked for its three world values in one walk, the other
// in three; both must agree bit for bit after every change, whichever levels' kept values are
// stale (one level changed, several, a level asked on its own in between, a new parent).
TEST_F(TransformTest, WorldValuesInOneWalkAreTheThreeWalksBitForBit) {
    struct Chain {
        std::vector<eng::SceneObject*> levels;  // root first
    };
    auto makeChain = [&](const char* name) {
        Chain c;
        for (int i = 0; i < 5; ++i) {
            auto* o = engine->CreateObject(name);
            o->GetTransform().SetLocalPosition({0.3f * i + 1, -1.7f * i, 2.9f / (i + 1)});
            o->GetTransform().SetLocalRotation(
                glm::normalize(glm::quat(1.0f + 0.1f * i, 0.37f * i, -0.21f, 0.13f * (i - 2))));
            o->GetTransform().SetLocalScale({1.1f + 0.2f * i, 0.9f, 1.0f / 3.0f + i});
            if (!c.levels.empty()) o->SetParent(c.levels.back(), false);
            c.levels.push_back(o);
        }
        return c;
    };
    Chain one = makeChain("one"), three = makeChain("three");
    auto* spareOne = engine->CreateObject("spare");
    auto* spareThree = engine->CreateObject("spare");
    spareOne->GetTransform().SetLocalRotation(glm::normalize(glm::quat(0.5f, 0.5f, -0.5f, 0.1f)));
    spareThree->GetTransform().SetLocalRotation(spareOne->GetTransform().LocalRotation());

    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto check = [&](const char* step, size_t level) {
        const eng::Transform::World w = one.levels[level]->GetTransform().WorldValues();
        const eng::Transform& t = three.levels[level]->GetTransform();
        EXPECT_TRUE(same(w.matrix, t.LocalToWorld())) << step << ", level " << level << ": matrix";
        EXPECT_TRUE(same(w.rotation, t.Rotation())) << step << ", level " << level << ": rotation";
        EXPECT_TRUE(same(w.scale, t.LossyScale())) << step << ", level " << level << ": scale";
    };
    using Change = void (*)(Chain&, eng::SceneObject * spare);
    const struct {
        const char* step;
        Change change;
        size_t asked;  // the level asked for its values afterwards (the leaf is asked too)
    } steps[] = {
        {"first ask", [](Chain&, eng::SceneObject*) {}, 4},
        {"leaf moved",
         [](Chain& c, eng::SceneObject*) {
             c.levels[4]->GetTransform().SetLocalPosition({5, 6, 7});
         },
         4},
        {"root turned",
         [](Chain& c, eng::SceneObject*) {
             c.levels[0]->GetTransform().SetLocalRotation(glm::normalize(glm::quat(0.3f, 0.1f, 0.9f, -0.2f)));
         },
         2},
        {"middle scaled",
         [](Chain& c, eng::SceneObject*) {
             c.levels[2]->GetTransform().SetLocalScale({2, 0.5f, 3});
         },
         3},
        {"two levels changed",
         [](Chain& c, eng::SceneObject*) {
             c.levels[1]->GetTransform().SetLocalPosition({-3, 0.25f, 9});
             c.levels[3]->GetTransform().SetLocalRotation(glm::normalize(glm::quat(0.7f, -0.7f, 0.1f, 0.2f)));
         },
         1},
        {"middle under a new parent", [](Chain& c, eng::SceneObject* spare) { c.levels[2]->SetParent(spare, false); },
         2},
        {"middle made a root", [](Chain& c, eng::SceneObject*) { c.levels[2]->SetParent(nullptr, false); }, 3},
    };
    for (const auto& s : steps) {
        s.change(one, spareOne);
        s.change(three, spareThree);
        check(s.step, s.asked);
        check(s.step, 4);
    }
}

}  // namespace
