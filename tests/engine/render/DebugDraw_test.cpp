// Debug shapes: collected only while on, kept for the frame they were submitted in, and turned
// into the segments the line pass draws.
#include "engine/render/DebugDraw.h"

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DebugLines.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using eng::DebugDraw;
using eng::DebugShape;

// Submits one line in each Update while `submit` is set.
struct LineEachFrame : eng::Component {
    ENG_COMPONENT(LineEachFrame)
    bool submit = true;
    void Update() override {
        // The pixel test at the end of the file looks for this magenta, so the colour has to match
        // there.
        if (submit) DebugDraw::Line({0, 0, 0}, {1, 0, 0}, {1, 0, 1, 1});
    }
};

class DebugDrawTest : public test::EngineTest {};

TEST_F(DebugDrawTest, OffByDefaultAndCallsWhileOffLeaveNothing) {
    EXPECT_FALSE(DebugDraw::Enabled());
    DebugDraw::Line({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    DebugDraw::WireSphere({0, 0, 0}, 1, {1, 1, 1, 1});
    // Calls made while drawing is off are dropped on the spot and not queued for later.
    EXPECT_TRUE(DebugDraw::Pending().empty());
}

TEST_F(DebugDrawTest, AFramesShapesStayUntilTheNextFrameBegins) {
    DebugDraw::SetEnabled(true);
    auto* c = engine->CreateObject("drawer")->AddComponent<LineEachFrame>();
    Frames(1);
    // The shape is still there after the frame has ended, since clearing happens when the next one
    // begins. This is an ASSERT because the following lines read element 0.
    ASSERT_EQ(DebugDraw::Pending().size(), 1u);
    EXPECT_EQ(DebugDraw::Pending()[0].kind, DebugShape::Kind::Line);
    EXPECT_EQ(DebugDraw::Pending()[0].b, glm::vec3(1, 0, 0));
    Frames(1);
    EXPECT_EQ(DebugDraw::Pending().size(), 1u) << "each frame starts afresh, shapes do not pile up";
    c->submit = false;
    Frames(1);
    // A frame that submits nothing still clears the shapes of the one before.
    EXPECT_TRUE(DebugDraw::Pending().empty());
}

TEST_F(DebugDrawTest, ToggleTurnsItOffAndDropsWhatWasPending) {
    DebugDraw::SetEnabled(true);
    DebugDraw::Arrow({0, 0, 0}, {0, 0, 2}, {1, 0, 0, 1});
    DebugDraw::WireBox({0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1});
    // No frame runs in this test, so both shapes are still pending when the view is switched off.
    EXPECT_EQ(DebugDraw::Pending().size(), 2u);
    DebugDraw::Toggle();
    EXPECT_FALSE(DebugDraw::Enabled());
    EXPECT_TRUE(DebugDraw::Pending().empty());
    DebugDraw::Toggle();
    EXPECT_TRUE(DebugDraw::Enabled());
}

// The segments are appended to what the vector already holds, so each call starts with an empty
// one. Vertices come in pairs, two to a segment.
std::vector<eng::DebugVertex> LinesOf(const DebugShape& shape) {
    std::vector<eng::DebugVertex> out;
    eng::AppendDebugLines(shape, out);
    return out;
}

TEST(DebugLines, WireBoxIsItsTwelveEdgesBetweenCorners) {
    const glm::vec3 center{1, 2, 3}, size{2, 4, 6};
    // For a box the two vectors are its centre and its full size; the radius is unused and stays
    // 0.
    const auto v = LinesOf({DebugShape::Kind::WireBox, center, size, 0, {0, 1, 0, 1}});
    ASSERT_EQ(v.size(), 24u);
    for (size_t i = 0; i < v.size(); i += 2) {
        for (const auto& end : {v[i].position, v[i + 1].position}) {
            // Each end must be half the size away from the centre on every axis, here 1, 2 and 3,
            // which only the eight corners are.
            const glm::vec3 d = glm::abs(end - center);
            EXPECT_NEAR(d.x, 1, 1e-5f);
            EXPECT_NEAR(d.y, 2, 1e-5f);
            EXPECT_NEAR(d.z, 3, 1e-5f);
        }
        // An edge runs along exactly one axis.
        const glm::vec3 e = glm::abs(v[i + 1].position - v[i].position);
        // This rules out diagonals across a face or through the box, whose ends are corners too.
        EXPECT_EQ(int(e.x > 0) + int(e.y > 0) + int(e.z > 0), 1);
    }
}

TEST(DebugLines, WireSpherePointsLieOnItsRadius) {
    const glm::vec3 center{0, 1, 0};
    const auto v = LinesOf({DebugShape::Kind::WireSphere, center, {}, 2.5f, {1, 1, 0, 1}});
    ASSERT_EQ(v.size(), size_t(3 * eng::kWireSphereSegments * 2));
    // Only the ends of the segments lie on the radius; the straight lines between them run
    // slightly inside the sphere.
    for (const auto& p : v) EXPECT_NEAR(glm::length(p.position - center), 2.5f, 1e-4f);
    EXPECT_EQ(v[0].color, glm::vec4(1, 1, 0, 1));
}

TEST(DebugLines, ArrowIsItsShaftAndFourBarbsFromTheTip) {
    const glm::vec3 from{0, 0, 0}, to{0, 0, 4};
    const auto v = LinesOf({DebugShape::Kind::Arrow, from, to, 0, {1, 0, 0, 1}});
    // One shaft and four barbs are five segments, or ten vertices, with the shaft first.
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[0].position, from);
    EXPECT_EQ(v[1].position, to);
    for (size_t i = 2; i < v.size(); i += 2) {
        EXPECT_EQ(v[i].position, to);
        EXPECT_LT(v[i + 1].position.z, to.z) << "barbs point back along the shaft";
    }
    // Normalising a zero vector would give NaN, so only the shaft's two vertices are left.
    EXPECT_EQ(LinesOf({DebugShape::Kind::Arrow, from, from, 0, {1, 0, 0, 1}}).size(), 2u)
        << "an arrow of no length has no direction for a head";
}

class DebugDrawRenderTest : public test::RenderTest {};

TEST_F(DebugDrawRenderTest, LinesShowOverTheSceneOnlyWhileOn) {
    Load(R"({"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]})");
    engine->CreateObject("drawer")->AddComponent<LineEachFrame>();
    // The line from the origin to +X runs right from the picture's centre.
    eng::Picture pic = Frame();
    EXPECT_EQ(renderer->LastDebugSegmentCount(), 0u);
    int magenta = 0;
    // The line runs along row 480, so a band of eight rows finds it whatever its exact thickness
    // or rounding. The column x = 300 is 30 pixels right of the centre.
    for (int y = 476; y < 484; ++y) magenta += test::Near(pic.At(300, y), 1, 0, 1) ? 1 : 0;
    EXPECT_EQ(magenta, 0);

    // Drawing has to be on before the frame runs, because the component submits its line during
    // that frame's Update.
    DebugDraw::SetEnabled(true);
    pic = Frame();
    EXPECT_EQ(renderer->LastDebugSegmentCount(), 1u);
    // The counter is still 0 from the scan with drawing off, so it goes on without a reset.
    for (int y = 476; y < 484; ++y) magenta += test::Near(pic.At(300, y), 1, 0, 1) ? 1 : 0;
    EXPECT_GE(magenta, 1) << "a magenta line crosses x=300 near the middle row";
}

}  // namespace
