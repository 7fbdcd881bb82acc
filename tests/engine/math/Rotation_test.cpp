#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"

namespace {

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// q and -q are one orientation, so compare up to sign.
void ExpectQuat(const glm::quat& expected, const glm::quat& actual) {
    const float s = glm::dot(expected, actual) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(expected.w, s * actual.w, 1e-5f);
    EXPECT_NEAR(expected.x, s * actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, s * actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, s * actual.z, 1e-5f);
}

struct LookCase {
    glm::vec3 forward, up;
    glm::vec3 expectRight, expectUp, expectForward;  // images of +X, +Y, +Z
};

TEST(LookRotation, TurnsForwardOntoTheDirectionAndKeepsUpClose) {
    const LookCase cases[] = {
        {kZ, kY, kX, kY, kZ},                         // no turn
        {kX, kY, -kZ, kY, kX},                        // a quarter turn to the right
        {-kZ, kY, -kX, kY, -kZ},                      // turned around
        {kX, kZ, kY, kZ, kX},                         // lying on its side: up is world forward
        {kZ * 3.0f, glm::vec3(0, 1, 1), kX, kY, kZ},  // lengths do not matter, up is projected
        {kY, kY, kX, -kZ, kY},                        // up along forward: the shortest turn, a pitch
    };
    for (const auto& c : cases) {
        const glm::quat q = eng::LookRotation(c.forward, c.up);
        ExpectVec(c.expectRight, q * kX);
        ExpectVec(c.expectUp, q * kY);
        ExpectVec(c.expectForward, q * kZ);
    }
}

TEST(LookRotation, AQuarterTurnIsTheHandComputedQuaternion) {
    const float h = std::sqrt(0.5f);
    ExpectQuat(glm::quat(h, 0, h, 0), eng::LookRotation(kX, kY));
    ExpectQuat(glm::quat(1, 0, 0, 0), eng::LookRotation(glm::vec3(0), kY));
}

TEST(LookRotation2D, FacesAlongTheNormalWithUpAlongTheDirection) {
    // Running along +X in a plane seen from -Z.
    const glm::quat q = eng::LookRotation2D(kX, -kZ);
    ExpectVec(kX, q * kY);
    ExpectVec(-kZ, q * kZ);
    ExpectVec(kY, q * kX);
}

TEST(Nlerp, BlendsLinearlyThenNormalises) {
    const float h = std::sqrt(0.5f);
    const glm::quat a(1, 0, 0, 0), b(h, 0, h, 0);  // identity and 90 degrees about Y
    // Halfway the blend meets the true halfway turn: 45 degrees about Y.
    ExpectQuat(glm::quat(std::cos(glm::radians(22.5f)), 0, std::sin(glm::radians(22.5f)), 0), eng::Nlerp(a, b, 0.5f));
    // A quarter of the way: (0.75 + 0.25h, 0, 0.25h) normalised, short of a quarter of the angle.
    ExpectQuat(glm::quat(0.982290f, 0, 0.187370f, 0), eng::Nlerp(a, b, 0.25f));
    ExpectQuat(a, eng::Nlerp(a, b, -1.0f));
    ExpectQuat(b, eng::Nlerp(a, b, 2.0f));
}

TEST(Nlerp, TakesTheShorterArcWhateverTheSignOfTheTarget) {
    const float h = std::sqrt(0.5f);
    const glm::quat a(1, 0, 0, 0), b(h, 0, h, 0);
    ExpectQuat(eng::Nlerp(a, b, 0.3f), eng::Nlerp(a, -b, 0.3f));
}

TEST(Euler, AppliesZThenXThenY) {
    ExpectVec(kX, eng::EulerToQuat({0, 90, 0}) * kZ);
    ExpectVec(-kY, eng::EulerToQuat({90, 0, 0}) * kZ);
    ExpectVec(kY, eng::EulerToQuat({0, 0, 90}) * kX);
    // Z first turns +X onto +Y, then X turns +Y onto +Z; the other order would leave +Y.
    ExpectVec(kZ, eng::EulerToQuat({90, 0, 90}) * kX);
    // Y last: the yaw carries the pitched forward round.
    ExpectVec(glm::vec3(0, -1, 0), eng::EulerToQuat({90, 90, 0}) * kZ);
    ExpectVec(-kZ, eng::EulerToQuat({90, 90, 0}) * kX);
}

TEST(Euler, ConvertsBackToTheSameAngles) {
    const glm::vec3 angles(30, 40, 50);
    ExpectVec(angles, eng::QuatToEuler(eng::EulerToQuat(angles)), 1e-3f);
}

}  // namespace
