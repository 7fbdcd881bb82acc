#include "game/autoplay/TrackTrail.h"

#include <gtest/gtest.h>

namespace {

// An L of 3 + 4 units with a point given twice at the corner (a segment of no length) and a
// long straight after it, so that a look-up far from where the cursor stands searches.
Tovric::TrackTrail LShaped() {
    Tovric::TrackTrail trail;
    for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(3, 0, 0), glm::vec3(3, 0, 4)})
        trail.Append(p);
    for (int i = 1; i <= 40; ++i) trail.Append(glm::vec3(3, 0, 4 + i));
    return trail;
}

// The point at an arc position does not depend on where the cursor was left: forward, back,
// far off, or out of range.
TEST(TrackTrailTest, ThePointAtAnArcIsTheSameFromAnyCursor) {
    const Tovric::TrackTrail trail = LShaped();
    ASSERT_FLOAT_EQ(trail.Length(), 47.0f);
    const struct {
        float arc;
        glm::vec3 point;
    } cases[] = {{-1, {0, 0, 0}}, {0, {0, 0, 0}},           {1.5f, {1.5f, 0, 0}}, {3, {3, 0, 0}},  {5, {3, 0, 2}},
                 {7, {3, 0, 4}},  {30.25f, {3, 0, 27.25f}}, {47, {3, 0, 44}},     {50, {3, 0, 44}}};
    for (size_t start : {size_t(0), size_t(2), size_t(20), trail.Size() - 1, trail.Size() + 5}) {
        size_t forward = start;
        for (const auto& c : cases) {
            size_t fresh = start;
            const glm::vec3 a = trail.At(c.arc, fresh), b = trail.At(c.arc, forward);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_FLOAT_EQ(a[axis], c.point[axis]) << "arc " << c.arc << " from cursor " << start;
                EXPECT_FLOAT_EQ(b[axis], c.point[axis]) << "arc " << c.arc << " going forward from " << start;
            }
        }
        size_t back = forward;
        for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
            EXPECT_FLOAT_EQ(trail.At(it->arc, back).z, it->point.z) << "arc " << it->arc << " going back";
    }
}

}  // namespace
