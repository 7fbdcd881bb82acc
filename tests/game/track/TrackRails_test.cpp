// What the renderer is given of a level's track.
#include "engine/render/MeshBatch.h"
#include "engine/render/RailShapes.h"
#include "engine/render/ShapeSources.h"
#include "game/track/TrackView.h"
#include "game/track/Veltra.h"
#include "tests/game/track/TrackFixture.h"

namespace {

// Collects what the shape sources hand to the renderer and looks for the rails of a two-branch
// track in it. Rails gathers their positions out of the batches, and FirstBatch gives the batch
// object itself, so that two frames can be compared by identity. After a change to the track a
// frame has to pass before the new shapes are collected.
class TrackRailsTest : public test::TrackTest {
protected:
    std::vector<glm::vec3> Rails() {
        eng::MeshDrawList list;
        eng::ShapeSources::CollectAll(list);
        std::vector<glm::vec3> out;
        // The track is handed over as batches, which stay the same while the track does.
        EXPECT_EQ(list.Opaque(eng::MeshKind::Slab).size(), 0u);
        // Rails are told from the other slabs by their colour, and the fourth matrix column is the
        // position of each.
        for (const auto& batch : list.Batches())
            for (const auto& i : batch->Shapes().Opaque(eng::MeshKind::Slab))
                if (i.color == eng::RailStyle{}.railColor) out.emplace_back(i.model[3]);
        return out;
    }
    std::shared_ptr<const eng::MeshBatch> FirstBatch() {
        eng::MeshDrawList list;
        eng::ShapeSources::CollectAll(list);
        return list.Batches().empty() ? nullptr : list.Batches()[0];
    }
};

TEST_F(TrackRailsTest, EveryBranchOfEveryViewShowsRailsThatFollowRebuilds) {
    auto* track = engine->CreateObject("Track")->AddComponent<Veltra>();
    auto* view = track->GetObject()->AddComponent<TrackView>();
    eng::SceneObject* end = Point({0, 0, 10});
    track->VeltraData.DictBranches.Add(1, Branch{}).Nodes = {Free(glm::vec3(0)), Free(end)};
    track->VeltraData.DictBranches.Add(2, Branch{}).Nodes = {Free(end), Free(glm::vec3(10, 0, 10))};
    Frames(1);
    ASSERT_EQ(view->Polylines().size(), 2u);

    std::vector<glm::vec3> rails = Rails();
    ASSERT_FALSE(rails.empty());
    bool alongZ = false, alongX = false;
    for (const glm::vec3& r : rails) {
        // The rails run half a unit beside the centre line, so on the branch along z their x is
        // 0.5 or -0.5.
        alongZ = alongZ || (std::abs(std::abs(r.x) - 0.5f) < 1e-3f && r.z > 0 && r.z < 10);
        alongX = alongX || (std::abs(std::abs(r.z - 10) - 0.5f) < 1e-3f && r.x > 0 && r.x < 10);
    }
    EXPECT_TRUE(alongZ && alongX) << "both branches";
    const auto batch = FirstBatch();
    Frames(1);
    EXPECT_EQ(FirstBatch(), batch) << "an unchanged track keeps its batch, uploaded once";

    end->GetTransform().SetPosition({0, 0, 20});
    SplineCreationClass::UpdateAllBranches(track->VeltraData);
    Frames(1);
    // Before the move the rails ended at a z of about 10.5, so only rebuilt ones can pass 15.
    float furthest = 0;
    for (const glm::vec3& r : Rails()) furthest = std::max(furthest, r.z);
    EXPECT_GT(furthest, 15.0f) << "the rails follow the moved node";

    view->SetEnabled(false);
    EXPECT_TRUE(Rails().empty());
}

}  // namespace
