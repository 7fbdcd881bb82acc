// Wired events that pass a value or an object, loaded from a scene file, copied and saved.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WiredEvent.h"
#include "tests/support/TestSupport.h"

namespace {

// Has one method for each argument form: a string, a float, a component pointer and none. Each
// call leaves a distinct entry, so the tests can check which methods ran, with what and in which
// order.
struct Listener : eng::Component {
    ENG_COMPONENT(Listener)
    std::vector<std::string> heard;
    void Name(std::string s) { heard.push_back("name:" + s); }
    void Level(float f) { heard.push_back("level:" + std::to_string(f)); }
    // A null pointer gets its own entry, so a call made with null can be told apart from a call
    // that was skipped.
    void Animate(eng::Animator* a) { heard.push_back(a ? "animator:" + a->GetObject()->Name() : "animator:none"); }
    void Poke() { heard.push_back("poke"); }
};

struct Source : eng::Component {
    ENG_COMPONENT(Source)
    eng::WiredEventOf<std::string> onName;
    eng::WiredEventOf<float> onLevel;
    eng::WiredEvent onClick;
    // Events that carry a value are visited like other fields, so their wired calls are loaded,
    // copied and saved with the component.
    void Visit(eng::FieldVisitor& v) override {
        v.Field("onName", onName);
        v.Field("onLevel", onLevel);
        v.Field("onClick", onClick);
    }
};

class WiredEventArgsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before Load, since the scene names these components and methods by their
        // registered strings.
        eng::Registry::AddComponent<Listener>();
        eng::Registry::AddComponent<Source>();
        eng::Registry::AddMethod<Listener>("Name", &Listener::Name);
        eng::Registry::AddMethod<Listener>("Level", &Listener::Level);
        eng::Registry::AddMethod<Listener>("Animate", &Listener::Animate);
        eng::Registry::AddMethod<Listener>("Poke", &Listener::Poke);
        UseTempAssets();
    }
    // Builds a scene with the Listener on object 1, an Animator on object 2 and the Source on
    // object 3, then returns the Source. The argument is the whole JSON value of "fields", braces
    // included, and its targets and refs must use those ids.
    Source* Load(const std::string& sourceFields) {
        WriteAsset("scenes/W.json", R"({"objects": [
          {"id": 1, "name": "L", "components": [{"type": "Listener"}]},
          {"id": 2, "name": "Tab", "components": [{"type": "Animator"}]},
          {"id": 3, "name": "S", "components": [{"type": "Source", "fields": )" +
                                        sourceFields + "}]}]}");
        eng::SceneManager::LoadScene("W");
        return engine->FindObjectOfType<Source>();
    }
    std::vector<std::string>& Heard() { return engine->FindObjectOfType<Listener>()->heard; }
};

// A wired call without "arg" passes on the invoked value; one with "arg" ignores it. Invoking with
// "gold" therefore gives name:gold and then name:fixed.
TEST_F(WiredEventArgsTest, CallsWithoutAFixedArgumentGetTheEventsValueAndFixedOnesKeepTheirs) {
    Source* s = Load(R"({
        "onName": [{"target": 1, "method": "Name"}, {"target": 1, "method": "Name", "arg": "fixed"}],
        "onLevel": [{"target": 1, "method": "Level"}],
        "onClick": [{"target": 1, "method": "Animate", "arg": {"ref": 2, "component": "Animator"}},
                    {"target": 1, "method": "Poke"}]})");
    ASSERT_NE(s, nullptr);
    std::vector<std::string> byCode;
    // A listener added in code is called as well and gets the invoked value, untouched by the
    // fixed argument of a wired call.
    s->onName.AddListener([&](std::string v) { byCode.push_back(v); });
    s->onName.Invoke("gold");
    s->onLevel.Invoke(0.5f);
    s->onClick.Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"name:gold", "name:fixed", "level:" + std::to_string(0.5f),
                                                 "animator:Tab", "poke"}));
    EXPECT_EQ(byCode, (std::vector<std::string>{"gold"}));
}

TEST_F(WiredEventArgsTest, ObjectArgumentsSurviveCopyAndSaveAndAGoneObjectSkipsTheCall) {
    Source* s =
        Load(R"({"onClick": [{"target": 1, "method": "Animate", "arg": {"ref": 2, "component": "Animator"}}]})");
    // The saved objects follow the order of this list: L is 0, Tab is 1 and the Source's object is
    // 2. The indexes below rely on it.
    const nlohmann::json saved = eng::SceneLoader::Save({engine->Find("L"), engine->Find("Tab"), s->GetObject()});
    const nlohmann::json& call = saved["objects"][2]["components"][0]["fields"]["onClick"][0];
    // The expected id is read from the saved document because the check is that the reference
    // matches Tab's saved id, whatever number that is.
    EXPECT_EQ(call["arg"], (nlohmann::json{{"ref", saved["objects"][1]["id"]}, {"component", "Animator"}}));

    // Only the Source's object is copied. L and Tab lie outside it, so the copied call still
    // reaches the same Listener with the same Animator.
    Source* copy = eng::Instantiate(s);
    copy->onClick.Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"animator:Tab"}));

    // The call's target L stays alive and only its argument goes, so the next Invoke tests the
    // argument alone. A call with null would have added animator:none and made the size 2.
    eng::Destroy(engine->Find("Tab"));
    Frames(1);
    s->onClick.Invoke();
    EXPECT_EQ(Heard().size(), 1u) << "a call whose object argument is gone is skipped, not called with null";
}

// The ref itself resolves, as object 1 exists; the load fails because that object has no Animator.
// The message names the object holding the event as well as the one lacking the component.
TEST_F(WiredEventArgsTest, AnObjectArgumentNamingAMissingComponentIsAnErrorNamingTheField) {
    WriteAsset("scenes/Bad.json", R"({"objects": [
      {"id": 1, "name": "L", "components": [{"type": "Listener"}]},
      {"id": 3, "name": "S", "components": [{"type": "Source", "fields":
        {"onClick": [{"target": 1, "method": "Animate", "arg": {"ref": 1, "component": "Animator"}}]}}]}]})");
    try {
        eng::SceneManager::LoadScene("Bad");
        FAIL() << "loaded";
    } catch (const eng::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("object 3, component Source, field 'onClick': argument of 'Animate': "
                                             "object 'L' has no Animator"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
