// The debug view's panel lines and its trigger volumes, without a window.
#include "engine/render/DebugOverlay.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DebugDraw.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::DebugDraw;
using eng::DebugOverlay;

class DebugOverlayTest : public test::EngineTest {
protected:
    // Drawing tests earlier in the same program leave their frame times behind.
    void SetUp() override {
        // The base sets up first and is torn down last, so both clears happen inside its lifetime.
        // The overlay's state is static and would otherwise carry over between tests.
        EngineTest::SetUp();
        DebugOverlay::Clear();
    }
    void TearDown() override {
        DebugOverlay::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(DebugOverlayTest, LinesGiveFrameTimeCountsAndThenEverySourceInOrder) {
    engine->CreateObject("a")->AddComponent<eng::SphereCollider>();
    engine->CreateObject("b");
    Frames(2);
    DebugOverlay::RecordFrameTime(10);
    // The first figure is the latest time and the second the mean, (10 + 20) / 2 = 15. The two
    // frames run above add no times of their own, or the mean would differ.
    DebugOverlay::RecordFrameTime(20);
    const int first = DebugOverlay::AddSource([](std::vector<std::string>& l) { l.push_back("score 3/10"); });
    DebugOverlay::AddSource([](std::vector<std::string>&) { throw std::runtime_error("broken source"); });
    DebugOverlay::AddSource([](std::vector<std::string>& l) { l.push_back("junction 2"); });
    const auto lines = DebugOverlay::Collect();
    // Two built-in lines and two from the sources that work; the one that throws adds none. The
    // component count of 1 shows that an object's transform is not included.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "frame 20.0 ms, mean 15.0 ms");
    EXPECT_EQ(lines[1], "frame 2, objects 2, components 1");
    EXPECT_EQ(lines[2], "score 3/10");
    EXPECT_EQ(lines[3], "junction 2") << "a source that throws is skipped, the next still runs";
    DebugOverlay::RemoveSource(first);
    // The source that throws stays registered and is skipped again, so removing one working source
    // takes the count from 4 to 3.
    EXPECT_EQ(DebugOverlay::Collect().size(), 3u);
    // More times than the history holds, to show that it stops growing at its limit.
    for (int i = 0; i < 300; ++i) DebugOverlay::RecordFrameTime(1);
    EXPECT_EQ(DebugOverlay::FrameTimes().size(), DebugOverlay::kFrameHistory);
}

TEST_F(DebugOverlayTest, TriggerVolumesBecomeWireShapesOnlyWhileTheViewIsOn) {
    auto* ball = engine->CreateObject("ball");
    ball->GetTransform().SetPosition({1, 2, 3});
    auto* sphere = ball->AddComponent<eng::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.8f;
    engine->CreateObject("crate")->AddComponent<eng::BoxCollider>();
    Frames(1);
    eng::SubmitColliderShapes();
    // Submitting while the view is off leaves nothing behind, so the count below starts from zero.
    EXPECT_TRUE(DebugDraw::Pending().empty());

    DebugDraw::SetEnabled(true);
    eng::SubmitColliderShapes();
    const auto& shapes = DebugDraw::Pending();
    // The sphere was made first and comes first. The crate arrives as separate lines, since a
    // WireBox shape carries only a centre and a size and could not describe a turned box.
    ASSERT_EQ(shapes.size(), 1u + 12u) << "one wire sphere and a box's twelve edges";
    EXPECT_EQ(shapes[0].kind, eng::DebugShape::Kind::WireSphere);
    EXPECT_EQ(shapes[0].a, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(shapes[0].radius, 0.8f);
    for (size_t i = 1; i < shapes.size(); ++i) EXPECT_EQ(shapes[i].kind, eng::DebugShape::Kind::Line);
}

}  // namespace
