#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// A camera at the origin looking down -Z with a 90 degree vertical view, square, from 1 to 100.
eng::Frustum Camera() {
    return eng::Frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                        glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
}

TEST(FrustumTest, LeavesOutOnlyWhatLiesWhollyOutside) {
    const eng::Frustum f = Camera();
    struct Case {
        glm::vec3 centre;
        float radius;
        bool shows;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0.5f, true},    // straight ahead
        {{0, 0, 10}, 0.5f, false},    // behind
        {{0, 0, 0.2f}, 1.5f, true},   // behind, but reaching past the near plane
        {{0, 0, 0.2f}, 1.0f, false},  // behind, short of it
        {{0, 0, -150}, 1, false},     // beyond the far plane
        {{0, 0, -100.5f}, 1, true},   // straddling it
        {{-20, 0, -10}, 1, false},    // far left (the edge at x = -10 there)
        {{-10.5f, 0, -10}, 1, true},  // just over the left edge
        {{0, 12, -10}, 1, false},     // above
        {{0, -10.5f, -10}, 1, true},  // just over the bottom edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shows, f.MayShow(c.centre, c.radius))
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(FrustumTest, KeepsInstancesByTheirScaledReach) {
    const eng::Frustum f = Camera();
    auto at = [](const glm::vec3& p, float scale) {
        eng::MeshInstance i{};
        i.model = glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(1, scale, 1));
        return i;
    };
    // 11 units left of the left edge at z = -10 (x = -10): only the one stretched to 30 reaches in.
    const std::vector<eng::MeshInstance> in{at({-21, 0, -10}, 1), at({-21, 0, -10}, 30), at({0, 0, -10}, 1)};
    std::vector<eng::MeshInstance> out;
    f.Keep(in, 0.5f, out);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(30.0f, out[0].model[1][1]);
    EXPECT_EQ(0.0f, out[1].model[3][0]);
}

}  // namespace
