// Parenting keeps an object where it stands in the world unless asked to keep its local values.
#include <gtest/gtest.h>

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

}  // namespace
