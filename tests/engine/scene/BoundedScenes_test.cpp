// Scene and prefab files can only name files of the game (no absolute paths, no ".."), cannot
// include themselves, and cannot nest without end: each is an error naming the file and field.
#include <stdexcept>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TextAsset.h"
#include "tests/support/TestSupport.h"

namespace {

// Gives the scene files a text asset field, whose path is one of the ways a scene can name a file.
struct Table : eng::Component {
    ENG_COMPONENT(Table)
    eng::TextAsset table;
    void Visit(eng::FieldVisitor& v) override { v.Field("table", table); }
};

// Gives them an object reference, which can name a prefab file. Put inside a prefab, it lets that
// prefab lead back to itself.
struct Holder : eng::Component {
    ENG_COMPONENT(Holder)
    eng::Ref<eng::SceneObject> held;
    void Visit(eng::FieldVisitor& v) override { v.Field("held", held); }
};

class BoundedScenesTest : public test::EngineTest {
protected:
    // The base fixture goes first because it sets up the engine. The registered types must outlive
    // that engine, since the test below replaces it for each case without registering them again.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Registry::AddComponent<Table>();
        eng::Registry::AddComponent<Holder>();
        UseTempAssets();
        WriteAsset("config/t.csv", "1,2\n");
    }
    // The rest is spliced in straight after the name, inside the still open object, so it must be
    // empty or begin with a comma.
    static std::string Object(const std::string& rest) {
        return R"({"objects": [{"id": 1, "name": "A")" + rest + "}]}";
    }
    static std::string WithTable(const std::string& path) {
        return Object(R"(, "components": [{"type": "Table", "fields": {"table": {"asset": ")" + path + R"("}}}])");
    }
    static std::string Holding(const std::string& prefab) {
        return Object(R"(, "components": [{"type": "Holder", "fields": {"held": {"prefab": ")" + prefab + R"("}}}])");
    }
    // Objects 1..n, each the parent of the next.
    static std::string Chain(int n) {
        // Chain(3) gives object 1, object 2 with parent 1 and object 3 with parent 2. The last of
        // n objects thus has n - 1 ancestors: 257 objects reach the limit of 256 exactly, and in a
        // longer chain object 258 is the first beyond it.
        std::string objects = R"({"id": 1})";
        for (int i = 2; i <= n; ++i)
            objects += R"(, {"id": )" + std::to_string(i) + R"(, "parent": )" + std::to_string(i - 1) + "}";
        return R"({"objects": [)" + objects + "]}";
    }
    static std::string Instance(const std::string& prefab) {
        return R"({"objects": [{"id": 1, "prefab": ")" + prefab + R"("}]})";
    }
};

// Cases that must load stand among those that must fail, so a check that refused too much would
// show as well. In 'config/../../settings.json' the first ".." only cancels "config" and the
// second leaves the assets folder, so looking at how the path begins is not enough.
TEST_F(BoundedScenesTest, EachBadFileIsAnErrorNamingFileAndField) {
    // The brackets balance, so the text is well-formed JSON and its depth is the only thing wrong
    // with it.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const struct {
        const char* name;
        std::map<std::string, std::string> files;  // scenes/S.json is loaded
        // Parts that must all occur in the error message. An empty list means that the scene must
        // load.
        std::vector<std::string> says;
    } cases[] = {
        {"a shipped table", {{"scenes/S.json", WithTable("config/t.csv")}}, {}},
        {"an absolute table path",
         {{"scenes/S.json", WithTable("/etc/passwd")}},
         {"scenes/S.json", "field 'table'", "asset path '/etc/passwd' must stay inside the assets folder"}},
        {"a table path up and out",
         {{"scenes/S.json", WithTable("config/../../settings.json")}},
         {"field 'table'", "'config/../../settings.json' must stay inside"}},
        {"an absolute prefab reference",
         {{"scenes/S.json", Holding("/tmp/x.json")}},
         {"field 'held.prefab'", "'/tmp/x.json' must stay inside"}},
        {"a prefab instance up and out", {{"scenes/S.json", Instance("../x.json")}}, {"'../x.json' must stay inside"}},
        {"an absolute picture",
         {{"scenes/S.json", Object(R"(, "components": [{"type": "Image", "fields": {"mPicture": "/etc/passwd"}}])")}},
         {"scenes/S.json", "'mPicture'", "asset path '/etc/passwd' must stay inside the assets folder"}},
        {"a picture up and out",
         {{"scenes/S.json",
           Object(R"(, "components": [{"type": "Image", "fields": {"mPicture": "ui/../../x.png"}}])")}},
         {"'mPicture'", "'ui/../../x.png' must stay inside"}},
        {"a shipped picture",
         {{"scenes/S.json", Object(R"(, "components": [{"type": "Image", "fields": {"mPicture": "ui/start.png"}}])")}},
         {}},
        {"a prefab that includes itself",
         {{"scenes/S.json", Instance("prefabs/a.json")}, {"prefabs/a.json", Holding("prefabs/a.json")}},
         {"prefab file 'prefabs/a.json' includes itself: 'prefabs/a.json' -> 'prefabs/a.json'"}},
        {"prefabs that include each other",
         {{"scenes/S.json", Holding("prefabs/a.json")},
          {"prefabs/a.json", Instance("prefabs/b.json")},
          {"prefabs/b.json", Holding("prefabs/a.json")}},
         {"includes itself: 'prefabs/a.json' -> 'prefabs/b.json' -> 'prefabs/a.json'"}},
        {"a scene nested 100 deep",
         {{"scenes/S.json", R"({"objects": [{"id": 1, "name": "A", "position": )" + deep + "}]}"}},
         {"scene file 'scenes/S.json': nested more than 64 levels deep"}},
        {"objects parented 256 deep", {{"scenes/S.json", Chain(257)}}, {}},
        {"objects parented 300 deep",
         {{"scenes/S.json", Chain(301)}},
         {"scenes/S.json", "object 258, field 'parent'", "objects nested more than 256 deep"}},
    };
    for (const auto& c : cases) {
        // Files of earlier cases stay in the temporary folder. Each case writes its own
        // scenes/S.json, and prefabs/a.json is reused with different text, which is why the engine
        // is replaced before loading.
        for (const auto& [path, text] : c.files) WriteAsset(path, text);
        engine = std::make_unique<eng::Engine>();  // no prefab kept from the case before
        try {
            eng::SceneManager::LoadScene("S");
            // Reached only when the load did not throw, so a case that expects an error fails
            // here.
            EXPECT_TRUE(c.says.empty()) << c.name << ": loaded";
        } catch (const std::exception& e) {
            const std::string m = e.what();
            EXPECT_FALSE(c.says.empty()) << c.name << ": " << m;
            // Every part is looked for separately, so the wording between them may change without
            // breaking the test.
            for (const auto& part : c.says) EXPECT_NE(m.find(part), std::string::npos) << c.name << ": " << m;
        }
    }
}

}  // namespace
