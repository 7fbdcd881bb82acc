/*
 * Tests the JSON scene format from end to end: loading, error messages, copying, prefabs and
 * saving. The fixture registers two components and writes small files into a temporary asset
 * folder; the tests load them through SceneManager and inspect the live objects. Widget's Visit
 * names its fields once, and loading, copying and saving are all checked against that one list.
 * Recorder writes its lifecycle calls to a shared journal, which tests clear just before the step
 * they want to observe.
 */
#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TextAsset.h"
#include "engine/scene/WiredEvent.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestSupport.h"

namespace {

using test::Recorder;

// A component with every kind of field the scene format knows.
struct Widget : eng::Component {
    ENG_COMPONENT(Widget)
    struct Entry {
        std::string key;
        std::vector<int> values;
        // Nested fields are visited under their own names, which is how an error can give a path
        // such as entries[0].key.
        void Visit(eng::FieldVisitor& v) {
            v.Field("key", key);
            v.Field("values", values);
        }
    };
    enum class Mode { A, B, C };
    // The defaults differ from the values in kFullScene (count 1 against 7, speed 2.5 against 0.5,
    // mode A against C), so a field the loader skipped would fail its check.
    int count = 1;
    float speed = 2.5f;
    std::string label = "x";
    glm::vec3 offset{0};
    Mode mode = Mode::A;
    std::vector<Entry> entries;
    eng::Ref<Recorder> recorder;
    eng::Ref<eng::SceneObject> self;
    eng::TextAsset table;
    eng::WiredEvent onPoke;
    // Left out of Visit on purpose of the format: it only collects what wired calls deliver and is
    // not a scene field.
    std::vector<std::string> received;

    // The strings are the JSON keys. A key in the file that matches none of them is an error, as
    // the misspelt 'cuont' case shows.
    void Visit(eng::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("mode", mode);
        v.Field("entries", entries);
        v.Field("recorder", recorder);
        v.Field("self", self);
        v.Field("table", table);
        v.Field("onPoke", onPoke);
    }
    void Say(std::string what) { received.push_back(what); }
    void Ping() { received.push_back("ping"); }
};

class SceneFileTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Types and methods must be registered before a scene names them; an unregistered
        // component type or method makes the load fail.
        eng::Registry::AddComponent<Recorder>();
        eng::Registry::AddComponent<Widget>();
        eng::Registry::AddMethod<Widget>("Say", &Widget::Say);
        eng::Registry::AddMethod<Widget>("Ping", &Widget::Ping);
        UseTempAssets();
        // kFullScene refers to this file, and an asset that cannot be read is a load error.
        WriteAsset("config/t.csv", "a,1\n");
    }
    // Wraps the given object JSON in a scene, loads it and returns the error text. An empty result
    // means that the load succeeded, which fails the caller's search for the expected message. The
    // same file is overwritten on each call.
    std::string LoadError(const std::string& objects) {
        WriteAsset("scenes/Bad.json", "{\"objects\": [" + objects + "]}");
        try {
            eng::SceneManager::LoadScene("Bad");
        } catch (const eng::SceneError& e) {
            return e.what();
        }
        return "";
    }
};

// Object 11 is a child of 10 and refers both to its parent and to itself. The same {"ref": id}
// form serves a component field, where it finds the component on that object, and an object field,
// where it gives the object.
const char* kFullScene = R"({"objects": [
  {"id": 10, "name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Recorder", "fields": {"label": "root"}}]},
  {"id": 11, "name": "W", "parent": 10, "tag": "Thing",
   "components": [{"type": "Widget", "fields": {
      "count": 7, "speed": 0.5, "label": "héllo", "offset": [1, 0, -1], "mode": 2,
      "entries": [{"key": "k", "values": [1, 2]}],
      "recorder": {"ref": 10}, "self": {"ref": 11}, "table": {"asset": "config/t.csv"},
      "onPoke": [{"target": 11, "method": "Say", "arg": "hi"}, {"target": 11, "method": "Ping"}]}}]}]})";

TEST_F(SceneFileTest, LoadsEveryKindOfFieldAndWiresEvents) {
    WriteAsset("scenes/Full.json", kFullScene);
    eng::SceneManager::LoadScene("Full");
    auto* w = engine->FindObjectOfType<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 7);
    EXPECT_FLOAT_EQ(w->speed, 0.5f);
    EXPECT_EQ(w->label, "héllo");
    // Enums are stored as their integer value: 2 is C, since A is 0 and B is 1.
    EXPECT_EQ(w->mode, Widget::Mode::C);
    ASSERT_EQ(w->entries.size(), 1u);
    EXPECT_EQ(w->entries[0].values, (std::vector<int>{1, 2}));
    EXPECT_EQ(w->recorder.Get(), engine->Find("Root")->GetComponent<Recorder>());
    EXPECT_EQ(w->self.Get(), w->GetObject());
    EXPECT_EQ(w->table.text, "a,1\n");
    EXPECT_TRUE(w->GetObject()->CompareTag("Thing"));
    // The child's world position follows the parent's turn of 90 degrees about Y.
    EXPECT_NEAR(engine->Find("Root")->GetTransform().Forward().x, 1.0f, 1e-5);
    // The calls run in file order, Say with its fixed argument "hi" first and then Ping, which
    // takes none.
    w->onPoke.Invoke();
    EXPECT_EQ(w->received, (std::vector<std::string>{"hi", "ping"}));
}

TEST_F(SceneFileTest, BadFilesNameTheFileTheObjectAndTheField) {
    struct Case {
        std::string objects;
        std::string expected;
    };
    // Each case pairs one faulty object with a part of the message it must give. Only the first
    // also checks the file name at the front. Objects without a name appear as 'GameObject'.
    const std::vector<Case> cases = {
        {R"({"id": 4, "components": [{"type": "Widget", "fields": {"count": "seven"}}]})",
         "scene file 'scenes/Bad.json', object 4, component Widget, field 'count': expected an integer"},
        {R"({"id": 5, "components": [{"type": "Widget", "fields": {"entries": [{"key": 3}]}}]})",
         "object 5, component Widget, field 'entries[0].key': expected a string"},
        {R"({"id": 6, "components": [{"type": "Widget", "fields": {"cuont": 1}}]})",
         "object 6, component Widget, field 'cuont': no such field"},
        {R"({"id": 7, "components": [{"type": "Widget", "fields": {"recorder": {"ref": 99}}}]})",
         "object 7, component Widget, field 'recorder': no object with id 99"},
        {R"({"id": 8, "components": [{"type": "Widget", "fields": {"recorder": {"ref": 8}}}]})",
         "object 8, component Widget, field 'recorder': object 'GameObject' has no component"},
        {R"({"id": 9, "components": [{"type": "Nope"}]})", "object 9, component Nope: unknown component type"},
        {R"({"id": 3, "parent": 42})", "object 3, field 'parent': no object with id 42"},
        {R"({"id": 2, "position": [1, 2]})", "object 2, field 'position': expected [x, y, z]"},
        {R"({"id": 1, "components": [{"type": "Widget", "fields": {"onPoke": [{"target": 1, "method": "Fly"}]}}]})",
         "object 1, component Widget, field 'onPoke': object 'GameObject' has no method 'Fly'"},
        {R"({"id": 12, "components": [{"type": "Widget", "fields": {"table": {"asset": "config/missing.csv"}}}]})",
         "object 12, component Widget, field 'table': asset 'config/missing.csv' cannot be read"},
    };
    for (const auto& c : cases) {
        const std::string err = LoadError(c.objects);
        EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err << "\nwanted: " << c.expected;
    }
    // Truncated JSON must surface as a SceneError too, not as the JSON library's own exception.
    WriteAsset("scenes/Broken.json", "{\"objects\": [");
    EXPECT_THROW(eng::SceneManager::LoadScene("Broken"), eng::SceneError);
}

// Copies a tree whose live state no longer matches its file, to show that the copy is made from
// the objects and not from the scene document.
TEST_F(SceneFileTest, InstantiateCopiesLiveValuesAndRemapsInnerReferences) {
    WriteAsset("scenes/Full.json", kFullScene);
    eng::SceneManager::LoadScene("Full");
    auto* root = engine->Find("Root");
    auto* w = root->FindChild("W")->GetComponent<Widget>();
    w->count = 42;  // a live change, not in the file
    w->offset = {9, 9, 9};
    auto* outside = engine->CreateObject("Outside")->AddComponent<Recorder>();
    auto* sideRec = root->GetComponent<Recorder>();
    // The target lies outside the copied tree, so the copy must still point at the same object.
    sideRec->other = outside->GetObject();

    // Cleared after Outside got its own Recorder, so that the journal holds only what the copying
    // causes.
    test::Journal().clear();
    eng::SceneObject* copy = eng::Instantiate(root);
    auto* cw = copy->FindChild("W")->GetComponent<Widget>();
    EXPECT_EQ(copy->Name(), "Root(Clone)");
    EXPECT_EQ(cw->count, 42);
    EXPECT_EQ(cw->offset, glm::vec3(9, 9, 9));
    EXPECT_EQ(cw->label, "héllo");
    // References inside the copy point into the copy; those outside keep their target.
    EXPECT_EQ(cw->recorder.Get(), copy->GetComponent<Recorder>());
    EXPECT_EQ(cw->self.Get(), cw->GetObject());
    EXPECT_EQ(copy->GetComponent<Recorder>()->other.Get(), outside->GetObject());
    // Targets of wired calls are remapped like references; otherwise the copy's event would call
    // the original W.
    EXPECT_EQ(cw->onPoke.calls.at(0).target.Get(), cw->GetObject());
    EXPECT_NEAR(glm::distance(copy->GetTransform().Position(), root->GetTransform().Position()), 0, 1e-5);
    EXPECT_EQ(test::Journal(), (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
}

// The scene places one prefab with overrides and refers to the same prefab from a field. The first
// gives a live instance, the second gives the template itself.
TEST_F(SceneFileTest, PrefabTemplatesAreNeverWokenAndInstancesTakeOverrides) {
    WriteAsset("prefabs/thing.json", R"({"objects": [
        {"id": 1, "name": "Thing", "components": [{"type": "Recorder", "fields": {"label": "tmpl", "counter": 3}}]},
        {"id": 2, "name": "Part", "parent": 1}]})");
    WriteAsset("scenes/P.json", R"({"objects": [
        {"id": 1, "prefab": "prefabs/thing.json", "name": "Placed", "position": [5, 0, 0],
         "components": [{"type": "Recorder", "fields": {"label": "placed"}}]},
        {"id": 2, "name": "Holder", "components": [{"type": "Widget", "fields": {"self": {"prefab": "prefabs/thing.json"}}}]}]})");
    test::Journal().clear();
    eng::SceneManager::LoadScene("P");
    // The entries say 'placed', not 'tmpl', so the override was applied before Awake ran. Any
    // entry from the template would make the list longer.
    EXPECT_EQ(test::Journal(), (std::vector<std::string>{"placed.Awake", "placed.OnEnable"}));
    auto* placed = engine->Find("Placed");
    ASSERT_NE(placed, nullptr);
    // The override names only label, so counter keeps the prefab's 3.
    EXPECT_EQ(placed->GetComponent<Recorder>()->counter, 3);
    EXPECT_NE(placed->FindChild("Part"), nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(5, 0, 0));
    auto* holder = engine->FindObjectOfType<Widget>();
    ASSERT_TRUE(holder->self);
    EXPECT_TRUE(holder->self->IsPrefabAsset());
    auto* made = eng::Instantiate(holder->self.Get());
    EXPECT_FALSE(made->IsPrefabAsset());
    // The placed instance's label override did not reach the template, so a new instance still
    // gets 'tmpl'.
    EXPECT_EQ(made->GetComponent<Recorder>()->label, "tmpl");
}

TEST_F(SceneFileTest, SavedSceneLoadsBackTheSame) {
    WriteAsset("scenes/Full.json", kFullScene);
    eng::SceneManager::LoadScene("Full");
    // Only Root is passed; its child W is saved along with it, as the lookup of Widget after
    // reloading shows.
    auto doc = eng::SceneLoader::Save({engine->Find("Root")});
    WriteAsset("scenes/Again.json", doc.dump(2));
    eng::SceneManager::LoadScene("Again");
    auto* w = engine->FindObjectOfType<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 7);
    EXPECT_EQ(w->entries.at(0).key, "k");
    EXPECT_EQ(w->recorder.Get(), engine->Find("Root")->GetComponent<Recorder>());
    // Saving the reloaded tree must give an equal document, which also covers the ids and the
    // fields not checked one by one above.
    EXPECT_EQ(eng::SceneLoader::Save({engine->Find("Root")}), doc);
}

}  // namespace
