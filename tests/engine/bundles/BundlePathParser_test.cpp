/*
 * Checks how the paths used to ask for assets are turned into a bundle and an entry in it. The
 * fixture's manifest lists four bundles with overlapping contents, and Where flattens each answer
 * to "label:entry", or "none" when nothing fits. Parser and test share one manifest, so a change
 * of the active variants takes effect in the next Parse without a new parser.
 */
#include "engine/bundles/BundlePathParser.h"

#include <gtest/gtest.h>

namespace {

// Fills in only what a lookup needs. The hash stays unset, as no file is opened here.
eng::BundleInfo Info(const std::string& name, const std::string& variant, std::vector<std::string> assets) {
    eng::BundleInfo b;
    b.name = name;
    b.fileName = name + variant + ".bundle";
    b.variant = variant;
    b.assets = std::move(assets);
    return b;
}

class BundlePathParserTest : public ::testing::Test {
protected:
    // The order and overlaps are used by the tests: the hd variant of ui comes before the plain
    // one, and Stage_1 is in both 'levels' and 'more', where the bundle listed first wins.
    std::shared_ptr<eng::BundleManifest> manifest = std::make_shared<eng::BundleManifest>(std::vector<eng::BundleInfo>{
        Info("ui", "hd", {"prefabs/Panel.json"}),
        Info("levels", "", {"scenes/Stage_1.json", "scenes/gold/Gold_1.json", "prefabs/look/Tree.json"}),
        Info("ui", "", {"prefabs/Panel.json", "config/ads.csv"}),
        Info("more", "", {"scenes/Stage_1.json"}),
    });
    // Members are initialized in the order they are declared, so this must stay below manifest.
    eng::BundlePathParser parser{manifest};

    std::string Where(const std::string& path) {
        const auto found = parser.Parse(path);
        return found ? found->bundle->Label() + ":" + found->entry : "none";
    }
};

TEST_F(BundlePathParserTest, MapsScenesTemplatesAndExactPaths) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // A path starting with "Scenes/" is looked up by file name in any folder below scenes, so
    // Scenes/Gold_1 finds scenes/gold/Gold_1.json. A bare name is looked up the same way below
    // prefabs, and an entry's full path matches directly.
    for (const Case& c : {
             Case{"Scenes/Stage_1", "levels:scenes/Stage_1.json"},
             Case{"scenes/Stage_1.json", "levels:scenes/Stage_1.json"},
             Case{"Scenes/Gold_1", "levels:scenes/gold/Gold_1.json"},
             Case{"Tree", "levels:prefabs/look/Tree.json"},
             Case{"Panel", "ui:prefabs/Panel.json"},
             Case{"config/ads.csv", "ui:config/ads.csv"},
             Case{"Stage_1", "none"},  // a bare name is a template, and no template has it
             Case{"Scenes/Stage_9", "none"},
             Case{"Scenes/../Stage_1", "none"},
             Case{"", "none"},
         })
        EXPECT_EQ(Where(c.path), c.expected) << c.path;
}

TEST_F(BundlePathParserTest, ActiveVariantsAreTriedInOrder) {
    manifest->SetActiveVariants({"", "hd"});
    // The hd bundle stands first in the manifest and still loses here, so the order of the
    // variants decides and not that of the bundles.
    EXPECT_EQ(Where("Panel"), "ui:prefabs/Panel.json");
    manifest->SetActiveVariants({"hd", ""});
    EXPECT_EQ(Where("Panel"), "ui.hd:prefabs/Panel.json");
    EXPECT_EQ(Where("config/ads.csv"), "ui:config/ads.csv");  // the hd bundle lacks it
    manifest->SetActiveVariants({"hd"});
    EXPECT_EQ(Where("config/ads.csv"), "none");  // inactive variants are not looked at
}

}  // namespace
