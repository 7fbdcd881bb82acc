/*
 * Loads small scene files to check how component fields pass through the visitor. One component
 * carries a list of flags, which must survive loading, saving and copying unchanged. The other
 * refuses a value from within its own visit, and that plain exception must come out of the load as
 * a scene error that tells where the value stands.
 */
#include <stdexcept>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace {

// A std::vector<bool> packs its elements and hands out no bool reference, so a visitor cannot
// treat it like other lists.
struct Flags : eng::Component {
    ENG_COMPONENT(Flags)
    std::vector<bool> flags;
    void Visit(eng::FieldVisitor& v) override { v.Field("flags", flags); }
};

// Rejects a negative count after loading, as a component checking its stored data would.
struct Picky : eng::Component {
    ENG_COMPONENT(Picky)
    int count = 0;
    void Visit(eng::FieldVisitor& v) override {
        v.Field("count", count);
        // The check has to follow the field, which is what fills in the count. Asking for Loading
        // keeps other visits, such as saving, from throwing.
        if (v.Loading() && count < 0) throw std::invalid_argument("count " + std::to_string(count) + " is negative");
    }
};

class FieldVisitorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Registry::AddComponent<Flags>();
        eng::Registry::AddComponent<Picky>();
        UseTempAssets();
    }
};

TEST_F(FieldVisitorTest, ListsOfFlagsLoadSaveAndCopy) {
    WriteAsset("scenes/F.json", R"({"objects": [{"id": 1, "name": "A",
        "components": [{"type": "Flags", "fields": {"flags": [true, false, true]}}]}]})");
    eng::SceneManager::LoadScene("F");
    auto* f = engine->FindObjectOfType<Flags>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->flags, (std::vector<bool>{true, false, true}));
    const auto saved = eng::SceneLoader::Save({f->GetObject()});
    EXPECT_EQ(saved["objects"][0]["components"][0]["fields"]["flags"], nlohmann::json::parse("[true, false, true]"));
    auto* copy = eng::Instantiate(f);
    EXPECT_EQ(copy->flags, f->flags);
}

TEST_F(FieldVisitorTest, AComponentRejectingItsValuesFailsTheLoadNamingFileObjectAndComponent) {
    // The id is 4 although the object is the first in the list, so the message must use the file's
    // id and not a position.
    WriteAsset("scenes/P.json", R"({"objects": [{"id": 4, "name": "A",
        "components": [{"type": "Picky", "fields": {"count": -3}}]}]})");
    try {
        eng::SceneManager::LoadScene("P");
        FAIL() << "the load should fail";
    } catch (const eng::SceneError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("scenes/P.json"), std::string::npos) << m;
        EXPECT_NE(m.find("object 4"), std::string::npos) << m;
        EXPECT_NE(m.find("component Picky: count -3 is negative"), std::string::npos) << m;
    }
}

}  // namespace
