/*
 * Loads a scene holding a single object with a MeshRenderer and checks that its mesh and color
 * fields reach the component, that a copy keeps the shape, and that an unknown shape name stops
 * the load with an error detailed enough to find the bad field.
 */
#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestSupport.h"

namespace {

class MeshRendererTest : public test::EngineTest {
protected:
    // The argument is pasted in as raw JSON, so it must be a complete object with its own braces.
    void Load(const std::string& fields) {
        eng::SceneLoader::Load(nlohmann::json::parse(R"({"objects": [{"id": 7, "name": "Tree",
            "components": [{"type": "MeshRenderer", "fields": )" +
                                                     fields + "}]}]}"),
                               "scenes/Look.json", engine->CreateScene("Look", ""));
    }
};

TEST_F(MeshRendererTest, SceneFilesNameTheShapeAndColour) {
    Load(R"({"mesh": "cone", "color": [0.1, 0.6, 0.2, 1]})");
    auto* r = engine->Find("Tree")->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(r->Mesh(), eng::MeshKind::Cone);
    EXPECT_FLOAT_EQ(r->color.g, 0.6f);
    // Copies keep the shape.
    auto* copy = eng::Instantiate(r);
    EXPECT_EQ(copy->Mesh(), eng::MeshKind::Cone);
}

TEST_F(MeshRendererTest, AnUnknownShapeNamesFileObjectAndField) {
    try {
        Load(R"({"mesh": "Torus"})");
        FAIL() << "no error";
    } catch (const eng::SceneError& e) {
        const std::string m = e.what();
        // Cylinder is nowhere in the input, so finding it shows that the message also offers valid
        // shape names.
        for (const char* part : {"scenes/Look.json", "7", "mesh", "Torus", "Cylinder"})
            EXPECT_NE(m.find(part), std::string::npos) << part << " missing from: " << m;
    }
}

}  // namespace
