#include "engine/math/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace {

// Each component position, compared word by word: a difference in any one of them counts.
TEST(SameBits, TellsEveryComponentOfVectorsAndQuaternions) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_TRUE(eng::SameBits(v, glm::vec3(1, 2, 3)));
    for (int i = 0; i < 3; ++i) {
        glm::vec3 w = v;
        w[i] = std::nextafter(w[i], 10.0f);
        EXPECT_FALSE(eng::SameBits(v, w)) << "component " << i;
    }
    const glm::quat q(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(eng::SameBits(q, glm::quat(0.5f, 0.5f, 0.5f, 0.5f)));
    for (int i = 0; i < 4; ++i) {
        glm::quat r = q;
        r[i] = -r[i];
        EXPECT_FALSE(eng::SameBits(q, r)) << "component " << i;
    }
}

TEST(SameBits, TellsSignedZerosApartAndFindsNanEqualToItself) {
    EXPECT_FALSE(eng::SameBits(glm::vec3(0, 0, 0), glm::vec3(0, -0.0f, 0)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(eng::SameBits(glm::vec3(nan, 1, 2), glm::vec3(nan, 1, 2)));
    EXPECT_TRUE(eng::SameBits(nan, nan));
    EXPECT_FALSE(eng::SameBits(nan, -nan));
}

// Values whose size is not a whole number of words are compared byte by byte.
TEST(SameBits, ComparesOddSizedValuesByTheirBytes) {
    struct Three {
        unsigned char a, b, c;
    };
    EXPECT_TRUE(eng::SameBits(Three{1, 2, 3}, Three{1, 2, 3}));
    EXPECT_FALSE(eng::SameBits(Three{1, 2, 3}, Three{1, 2, 4}));
}

}  // namespace
