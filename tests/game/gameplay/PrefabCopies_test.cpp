// Every shipped prefab copies from its recorded plan exactly as through its written document:
// the same objects, flags, transforms and field values of every component the game uses.
#include <filesystem>

#include "engine/scene/SceneLoader.h"
#include "tests/support/CopyBothWays.h"
#include "tests/support/game/GameTest.h"

namespace {

using PrefabCopiesTest = test::GameTest;

TEST_F(PrefabCopiesTest, EveryShippedPrefabCopiesFromItsPlanAsThroughItsDocument) {
    const std::filesystem::path prefabs = std::filesystem::path(test::SourceDir()) / "assets" / "prefabs";
    for (const auto& file : std::filesystem::recursive_directory_iterator(prefabs)) {
        if (file.path().extension() != ".json") continue;
        const std::string path = "prefabs/" + file.path().lexically_relative(prefabs).generic_string();
        SCOPED_TRACE(path);
        eng::SceneObject* original = eng::SceneLoader::Prefab(path);
        const test::BothCopies both = test::CopyBothWays(original, {engine->ActiveScene(), nullptr, false});
        ASSERT_EQ(both.writtenError, "");
        if (!both.hadPlan) continue;  // copied through its document, as before
        ASSERT_EQ(both.plannedError, "");
        EXPECT_EQ(test::CopyDocument(both.planned).dump(1), test::CopyDocument(both.written).dump(1));
    }
    // What a level is mostly built of, copied hundreds of times each.
    for (const char* path : {"prefabs/Tree.json", "prefabs/Gold.json", "prefabs/Pointer.json"})
        EXPECT_TRUE(test::CopyBothWays(eng::SceneLoader::Prefab(path), {engine->ActiveScene(), nullptr, false}).hadPlan)
            << path;
}

}  // namespace
