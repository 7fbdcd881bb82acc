// Text assets and wired events declared as component fields load from, and save to, scene files.
#include <gtest/gtest.h>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TextAsset.h"
#include "engine/scene/WiredEvent.h"
#include "tests/support/TestSupport.h"

namespace {

// The event calls Ping, and the counter shows that the call reached this very component. The
// counter is not visited, so it is neither loaded nor saved.
struct TableUser : eng::Component {
    ENG_COMPONENT(TableUser)
    eng::TextAsset table;
    eng::WiredEvent onDone;
    int pings = 0;
    void Ping() { ++pings; }
    void Visit(eng::FieldVisitor& v) override {
        v.Field("table", table);
        v.Field("onDone", onDone);
    }
};

class FieldVisitorAssetsTest : public test::EngineTest {};

TEST_F(FieldVisitorAssetsTest, TextAssetAndWiredEventFieldsRoundTrip) {
    eng::Registry::AddComponent<TableUser>();
    // The scene file names the method as a string, so it must be registered under that name for
    // the event to find it.
    eng::Registry::AddMethod<TableUser>("Ping", &TableUser::Ping);
    UseTempAssets();
    WriteAsset("config/t.csv", "a,1\n");
    const auto doc = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "User", "components": [
        {"type": "TableUser", "fields": {"table": {"asset": "config/t.csv"},
                                         "onDone": [{"target": 1, "method": "Ping"}]}}]}]})");
    // The loader needs a scene to build into, so one is made when none is active.
    auto roots = eng::SceneLoader::Load(doc, "t.json",
                                        engine->ActiveScene() ? engine->ActiveScene() : engine->CreateScene("T", ""));
    // Target 1 in the file is the object's own id, so invoking the event must come back to this
    // component.
    auto* user = roots.at(0)->GetComponent<TableUser>();
    EXPECT_EQ(user->table.text, "a,1\n");
    user->onDone.Invoke();
    EXPECT_EQ(user->pings, 1);

    const auto saved = eng::SceneLoader::Save(roots)["objects"][0]["components"][0]["fields"];
    // The asset is saved as its path; the text read from it stays out of the scene file.
    EXPECT_EQ(saved["table"], nlohmann::json({{"asset", "config/t.csv"}}));
    EXPECT_EQ(saved["onDone"][0]["method"], "Ping");
}

}  // namespace
