// Shapes handed over as a batch: baked into world space once, drawn as the same shapes drawn
// one by one would be.
#include "engine/render/MeshBatch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Settings.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RailShapes.h"
#include "engine/render/ShapeSources.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

glm::mat4 Placed(const glm::vec3& at, float turnDegrees, const glm::vec3& size) {
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), at), glm::radians(turnDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, size);
}

TEST(MeshBatchTest, BakesOnlyTheOpaqueShapesIntoTheWorldAndHandsTheRestOnAsShapes) {
    eng::MeshDrawList shapes;
    const glm::mat4 box = Placed({3, 1, -2}, 30, {2, 1, 0.5f});
    shapes.Add(eng::MeshKind::Box, box, {1, 0, 0, 1});
    shapes.Add(eng::MeshKind::Slab, Placed({-4, 0, 5}, 90, {1, 0.1f, 3}), {0, 1, 0, 1});
    shapes.Add(eng::MeshKind::Box, Placed({0, 0, 0}, 0, {1, 1, 1}), {0, 0, 1, 0.5f});
    const auto batch = std::make_shared<const eng::MeshBatch>(shapes);
    EXPECT_EQ(batch->OpaqueCount(), 2u);

    std::vector<eng::MeshBatch::Vertex> vertices;
    std::vector<uint32_t> indices;
    batch->Bake(vertices, indices);
    const eng::MeshData cube = eng::BuildPrimitive(eng::MeshKind::Box);
    const eng::MeshData slab = eng::BuildPrimitive(eng::MeshKind::Slab);
    ASSERT_EQ(vertices.size(), cube.vertices.size() + slab.vertices.size()) << "the see-through box is not baked";
    ASSERT_EQ(indices.size(), cube.indices.size() + slab.indices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(box)));
    for (size_t i = 0; i < cube.vertices.size(); ++i) {
        const glm::vec3 want(box * glm::vec4(cube.vertices[i].position, 1));
        EXPECT_LT(glm::length(vertices[i].position - want), 1e-5f) << i;
        EXPECT_LT(glm::length(vertices[i].normal - glm::normalize(normalMatrix * cube.vertices[i].normal)), 1e-5f);
        EXPECT_EQ(vertices[i].color, glm::vec4(1, 0, 0, 1));
        EXPECT_LE(glm::length(vertices[i].position - batch->Centre()), batch->Radius() + 1e-4f);
    }
    for (size_t i = 0; i < slab.indices.size(); ++i)
        EXPECT_EQ(indices[cube.indices.size() + i], slab.indices[i] + cube.vertices.size()) << "the slab's own";

    eng::MeshDrawList frame;
    frame.AddBatch(batch);
    EXPECT_EQ(frame.Opaque(eng::MeshKind::Box).size(), 0u);
    EXPECT_EQ(frame.Transparent(eng::MeshKind::Box).size(), 1u) << "drawn blended among the others";
    EXPECT_EQ(frame.Count(), 3u);
}

// Looking down on a stretch of curved track with a few shapes of other kinds on it.
class MeshBatchRenderTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        if (IsSkipped()) return;
        Load(R"({"id": 1, "name": "Cam", "position": [0, 14, -6], "rotation": [60, 0, 0],
                 "components": [{"type": "Camera", "fields": {"backgroundColor": [0.2, 0.2, 0.3, 1]}}]},
                {"id": 2, "name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]})");
    }
    void TearDown() override {
        eng::ShapeSources::Add("batch test", [](eng::MeshDrawList&) {});
        test::RenderTest::TearDown();
    }

    static eng::MeshDrawList Track(float shift) {
        eng::MeshDrawList shapes;
        std::vector<glm::vec3> points;
        for (int i = 0; i <= 40; ++i) {
            const float a = static_cast<float>(i) * 0.08f;
            points.emplace_back(shift + 6 * std::cos(a) - 3, 0, 6 * std::sin(a));
        }
        eng::AddRails(shapes, points, {});
        shapes.Add(eng::MeshKind::Cylinder, Placed({shift, 0.5f, 2}, 20, {1, 1, 1}), {0.9f, 0.3f, 0.2f, 1});
        shapes.Add(eng::MeshKind::Cone, Placed({shift - 2, 1, 4}, 0, {1.5f, 2, 1.5f}), {0.2f, 0.6f, 0.3f, 1});
        return shapes;
    }
    eng::Picture Drawn(eng::MeshDrawList shapes, bool asBatch) {
        auto batch = asBatch ? std::make_shared<const eng::MeshBatch>(shapes) : nullptr;
        eng::ShapeSources::Add("batch test", [shapes, batch](eng::MeshDrawList& out) {
            if (batch)
                out.AddBatch(batch);
            else
                out.Append(shapes);
        });
        return Frame();
    }
    // Pixels further apart than two levels in some channel.
    static int Differing(const eng::Picture& a, const eng::Picture& b) {
        int n = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const auto p = a.At(x, y), q = b.At(x, y);
                n += (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(MeshBatchRenderTest, ABatchLooksAsItsShapesDrawnOneByOneAndFollowsItsReplacement) {
    const eng::Picture shapes = Drawn(Track(0), false);
    const size_t count = renderer->LastShapeCount();
    const eng::Picture batch = Drawn(Track(0), true);
    EXPECT_EQ(renderer->LastShapeCount(), count);
    // Where the same world point is worked out on the CPU rather than the GPU, an edge pixel
    // may fall the other way.
    EXPECT_LT(Differing(shapes, batch), 20);

    const eng::Picture moved = Drawn(Track(2), true);
    EXPECT_GT(Differing(batch, moved), 2000) << "the new batch, not the one uploaded before";
    EXPECT_LT(Differing(Drawn(Track(2), false), moved), 20);
}

// Shapes drawn one by one leave out the faces their eye cannot see; baked into a batch they keep
// every face. Seen from among them (above some, below others, beside the rest) and turned every
// way, a face left out that shows would leave a hole. All are large on the screen, so that round
// ones are drawn with as many sides as the batch's.
TEST_F(MeshBatchRenderTest, ShapesDrawnWithoutTheFacesTheEyeCannotSeeLookWhole) {
    eng::Transform& eye = engine->Find("Cam")->GetTransform();
    eng::MeshDrawList shapes;
    const eng::MeshKind kinds[] = {eng::MeshKind::Box, eng::MeshKind::Cylinder, eng::MeshKind::Cone,
                                   eng::MeshKind::Disc, eng::MeshKind::Slab};
    int n = 0;
    for (float y : {-1.5f, 2.0f, 5.5f})
        for (float x : {-3.2f, 0.0f, 3.2f}) {
            const eng::MeshKind kind = kinds[n % 5];
            glm::mat4 m = glm::translate(glm::mat4(1), {x, y, 2.0f + static_cast<float>(n % 2)});
            m = glm::rotate(m, glm::radians(35.0f * static_cast<float>(n)), glm::vec3(0, 1, 0));
            m = glm::rotate(m, glm::radians(n % 3 == 0 ? 0.0f : 70.0f * static_cast<float>(n)), glm::vec3(1, 0, 1));
            shapes.Add(kind, glm::scale(m, glm::vec3(2.2f)), {0.3f + 0.07f * static_cast<float>(n), 0.6f, 0.4f, 1});
            ++n;
        }
    // From in front and from behind; the batch, kept from one frame to the next, must choose its
    // faces again for the new eye.
    struct Eye {
        glm::vec3 at, turn;
    };
    const Eye eyes[] = {{{0, 2, -9}, {0, 0, 0}}, {{1, 3, 13}, {5, 180, 0}}};
    std::vector<eng::Picture> one;
    for (const Eye& e : eyes) {
        eye.SetPosition(e.at);
        eye.SetEulerAngles(e.turn);
        one.push_back(Drawn(shapes, false));
        EXPECT_EQ(renderer->LastShapeCount(), 9u);
        int background = 0;
        for (int y = 0; y < 960; y += 4)
            for (int x = 0; x < 540; x += 4) background += test::Near(one.back().At(x, y), 0.2f, 0.2f, 0.3f, 3) ? 1 : 0;
        EXPECT_LT(background, 135 * 240 * 9 / 10) << "the shapes fill a good part of the picture";
    }
    const auto batch = std::make_shared<const eng::MeshBatch>(shapes);
    eng::ShapeSources::Add("batch test", [batch](eng::MeshDrawList& out) { out.AddBatch(batch); });
    for (size_t i = 0; i < 2; ++i) {
        eye.SetPosition(eyes[i].at);
        eye.SetEulerAngles(eyes[i].turn);
        EXPECT_LT(Differing(one[i], Frame()), 20) << "seen from " << eyes[i].at.z;
    }
}

// A straight is laid as one piece however long it is, and the fog across it is worked out at each
// pixel: looking along forty units of track into fog that thickens over them, it looks as the
// same track laid in pieces a unit long (a bend of a thousandth at every unit ends a piece).
TEST_F(MeshBatchRenderTest, ALongStraightFadesIntoTheFogAsTheSameTrackInShortPieces) {
    eng::Settings::Set("render_fog_start", 5.0);
    eng::Settings::Set("render_fog_end", 15.0);
    eng::Transform& eye = engine->Find("Cam")->GetTransform();
    eye.SetPosition({0, 3, -4});
    eye.SetEulerAngles({12, 0, 0});
    auto laid = [](float bend) {
        std::vector<glm::vec3> points;
        for (int i = 0; i <= 40; ++i) points.push_back({i % 2 ? bend : 0.0f, 0, static_cast<float>(i)});
        eng::MeshDrawList shapes;
        eng::AddRails(shapes, points, {});
        return shapes;
    };
    const eng::MeshDrawList straight = laid(0), pieces = laid(1e-3f);
    auto beds = [](const eng::MeshDrawList& list) {
        size_t n = 0;
        for (const eng::MeshInstance& m : list.Opaque(eng::MeshKind::Slab))
            n += m.color == eng::RailStyle{}.ballastColor;
        return n;
    };
    ASSERT_EQ(beds(straight), 1u);
    ASSERT_EQ(beds(pieces), 40u);
    // Below the middle of the picture, where the track is large: the bends turn a few edge pixels
    // (some 250); fog worked out at the long piece's corners would change tens of thousands.
    const eng::Picture a = Drawn(straight, true), b = Drawn(pieces, true);
    int differing = 0;
    for (int y = 560; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            differing += (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ? 1 : 0;
        }
    EXPECT_LT(differing, 1000);
}

}  // namespace
