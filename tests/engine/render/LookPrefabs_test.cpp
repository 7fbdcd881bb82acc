// The shipped look prefabs load and show something.
#include <filesystem>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestSupport.h"

namespace {

class LookPrefabsTest : public test::EngineTest {};

TEST_F(LookPrefabsTest, EveryLookPrefabLoadsWithShapes) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir + "/prefabs/look")) {
        const std::string rel = "prefabs/look/" + entry.path().filename().string();
        SCOPED_TRACE(rel);
        eng::SceneObject* prefab = nullptr;
        // A failure ends the test here, because the pointer would still be null when it is
        // instantiated below.
        ASSERT_NO_THROW(prefab = eng::SceneLoader::Prefab(rel));
        eng::SceneObject* copy = eng::Instantiate(prefab);
        EXPECT_FALSE(copy->GetComponentsInChildren<eng::MeshRenderer>().empty());
        ++files;
    }
    // An empty folder would skip the loop and pass without checking anything, so at least one file
    // is required.
    EXPECT_GT(files, 0) << "no look prefabs found";
}

}  // namespace
