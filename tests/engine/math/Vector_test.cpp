/*
 * Checks the angle between two vectors and normalising with a fallback, including the zero vector,
 * which has no direction.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace {

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

TEST(Angle, IsUnsignedDegreesBetweenDirections) {
    EXPECT_NEAR(90.0f, eng::Angle(kX, kY), 1e-4f);
    EXPECT_NEAR(45.0f, eng::Angle(kX, glm::vec3(2, 2, 0)), 1e-4f);
    EXPECT_NEAR(180.0f, eng::Angle(kZ, -kZ), 1e-4f);
    EXPECT_NEAR(0.0f, eng::Angle(kZ, kZ * 5.0f), 1e-4f);
    EXPECT_NEAR(135.0f, eng::Angle(kZ, glm::vec3(1, 0, -1)), 1e-4f);
    // Must be exactly 0, not the NaN of a division by zero length.
    EXPECT_EQ(0.0f, eng::Angle(glm::vec3(0), kX));
    // Nearly opposite directions keep their small difference.
    EXPECT_NEAR(180.0f - glm::degrees(1e-3f), eng::Angle(kX, glm::vec3(-1, 1e-3f, 0)), 1e-3f);
}

// (3, 0, 4) has length 5, giving 0.6 and 0.8; a zero vector yields the second argument.
TEST(NormalizeOr, ScalesToUnitLengthOrFallsBack) {
    const glm::vec3 n = eng::NormalizeOr(glm::vec3(3, 0, 4), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(0.6f, n.x);
    EXPECT_FLOAT_EQ(0.0f, n.y);
    EXPECT_FLOAT_EQ(0.8f, n.z);
    EXPECT_EQ(glm::vec3(0, 1, 0), eng::NormalizeOr(glm::vec3(0), glm::vec3(0, 1, 0)));
}

}  // namespace
