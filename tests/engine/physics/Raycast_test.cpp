/*
 * Checks which collider a physics ray reports and at what distance. Each test builds its scene
 * through the Sphere and Box helpers and casts straight away, with no frame run in between. One
 * test covers the choice among several hits; the parameterised one casts a single ray per case
 * into a fixed scene of a ball, a turned crate and a sphere whose collider is disabled.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace {

class RaycastTest : public test::EngineTest {
protected:
    eng::SceneObject* Sphere(const char* name, glm::vec3 at, float radius) {
        auto* o = eng::CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<eng::SphereCollider>()->radius = radius;
        return o;
    }
    eng::SceneObject* Box(const char* name, glm::vec3 at, glm::vec3 size, float yaw = 0) {
        auto* o = eng::CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        o->AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
};

TEST_F(RaycastTest, ReturnsTheNearestOfTwoHits) {
    // The far one is created first, so the answer cannot come from creation order.
    Sphere("Far", {0, 0, 10}, 0.5f);
    eng::SceneObject* near = Box("Near", {0, 0, 5}, glm::vec3(2));
    // A trigger must stop the ray as a solid volume does; skipping triggers would return "Far"
    // here.
    near->GetComponent<eng::Collider>()->isTrigger = true;

    eng::RaycastHit hit;
    // The direction has length 2, yet the distance must come out in world units: the box's front
    // face is at 5 - 1 = 4, where a multiple of the direction would give 2.
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.object, near);
    EXPECT_EQ(hit.collider, near->GetComponent<eng::Collider>());
    EXPECT_FLOAT_EQ(hit.distance, 4);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0, 4)), 0, 1e-5);

    near->SetActive(false);
    // No frame has run since the box was deactivated, so the cast itself must leave it out. The
    // sphere is then met at 10 - 0.5 = 9.5.
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->Name(), "Far");
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
}

struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    const char* hitName;  // null: no hit
    float distance;
};

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitsWhatTheRayEnters) {
    Sphere("Ball", {0, 0, 10}, 1);
    Box("Crate", {10, 0, 0}, glm::vec3(2), 45);
    Sphere("Off", {0, 10, 0}, 1)->GetComponent<eng::Collider>()->SetEnabled(false);
    const RayCase& c = GetParam();
    eng::RaycastHit hit;
    const bool found = eng::Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
    ASSERT_EQ(found, c.hitName != nullptr);
    // On a miss the contents of hit are not looked at, so the distance in a no-hit case is only a
    // filler.
    if (!found) return;
    EXPECT_EQ(hit.object->Name(), c.hitName);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4);
}

constexpr float kFar = 1e9f;

// The ball spans z 9 to 11, so a limit of 8.9 misses it while exactly 9 still hits. The diagonal
// ray starts at the ball's centre and has sqrt(200) = 14.142 to go to the crate's centre, less 1
// for the face. "Off" would be met at 9 if its collider were enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCases,
    ::testing::Values(RayCase{"Ahead", {0, 0, 0}, {0, 0, 1}, kFar, "Ball", 9},
                      RayCase{"PointingAway", {0, 0, 0}, {0, 0, -1}, kFar, nullptr, 0},
                      RayCase{"BeyondMaxDistance", {0, 0, 0}, {0, 0, 1}, 8.9f, nullptr, 0},
                      RayCase{"JustWithinMaxDistance", {0, 0, 0}, {0, 0, 1}, 9, "Ball", 9},
                      RayCase{"PassesBeside", {1.01f, 0, 0}, {0, 0, 1}, kFar, nullptr, 0},
                      // Along the turned crate's face normal: its face lies 1 before its centre.
                      RayCase{"FromInsideIgnoresThatVolume", {0, 0, 10}, {1, 0, -1}, kFar, "Crate", 13.14214f},
                      // A cube turned 45 degrees shows its edge: it is met sqrt(2) before its centre.
                      RayCase{"TurnedBoxEdge", {0, 0, 0}, {1, 0, 0}, kFar, "Crate", 10 - 1.41421f},
                      RayCase{"DisabledColliderIsNotHit", {0, 0, 0}, {0, 1, 0}, kFar, nullptr, 0},
                      RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, kFar, nullptr, 0}),
    test::ByName);

}  // namespace
