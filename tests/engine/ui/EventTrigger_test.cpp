// Pointer events wired from a scene file to methods, as a touch area starting a rotation does.
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace {

// Keeps the string from each call in order of arrival, so a test can check the sequence of events
// and not only that they came.
struct Heard : eng::Component {
    ENG_COMPONENT(Heard)
    std::vector<std::string> what;
    void Note(std::string s) { what.push_back(s); }
};

class EventTriggerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene file names the type "Heard" and the method "Note" as plain strings, so both
        // are registered before LoadScene reads it.
        eng::Registry::AddComponent<Heard>();
        eng::Registry::AddMethod<Heard>("Note", &Heard::Note);
        UseTempAssets();
        // Builds a list holding one call, aimed at object 1, the canvas that carries Heard:
        // call("up") gives [{"target": 1, "method": "Note", "arg": "up"}].
        auto call = [](const char* what) {
            return std::string(R"([{"target": 1, "method": "Note", "arg": ")") + what + "\"}]";
        };
        WriteAsset("scenes/T.json", std::string(R"({"objects": [
          {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Heard"}]},
          {"id": 2, "name": "Area", "parent": 1, "components": [
            {"type": "RectTransform", "fields": {"mSizeDelta": [400, 400]}},
            {"type": "Image"},
            {"type": "EventTrigger", "fields": {"mOnPointerDown": )") +
                                        call("down") + R"(, "mOnPointerUp": )" + call("up") +
                                        R"(, "mOnPointerClick": )" + call("click") + R"(, "mOnBeginDrag": )" +
                                        call("begin") + R"(, "mOnEndDrag": )" + call("end") + "}}]}]}");
        eng::SceneManager::LoadScene("T");
    }
    // Runs 15 frames, so a script has to finish within them; the tap at frame 12 below still fits.
    // The returned list holds whatever was heard since SetUp.
    std::vector<std::string> Play(const std::function<void(eng::InputTimeline&)>& script) {
        auto t = std::make_shared<eng::InputTimeline>();
        script(*t);
        eng::InputSystem::Current().AddBackend(t);
        Frames(15);
        return engine->FindObjectOfType<Heard>()->what;
    }
};

// The area covers screen (170..370, 380..580) on the 540x960 screen.
TEST_F(EventTriggerTest, ATapAndADragOnTheAreaRunTheWiredCalls) {
    EXPECT_EQ(Play([](eng::InputTimeline& t) {
                  t.Tap(1, {270, 480});
              }),
              (std::vector<std::string>{"down", "up", "click"}));
}

// The swipe ends at y 560, still inside the area, so it is the drag and not leaving the area that
// suppresses the click. The later tap at (30, 30) lies outside and adds nothing to the list.
TEST_F(EventTriggerTest, ADragIsNotAClickAndATapElsewhereReachesNothing) {
    EXPECT_EQ(Play([](eng::InputTimeline& t) {
                  t.Swipe(1, {270, 480}, {270, 560});
                  t.Tap(12, {30, 30});
              }),
              (std::vector<std::string>{"down", "begin", "up", "end"}));
}

}  // namespace
