/*
 * Feeds scripted touches and mouse moves into the input system and checks which widgets react, and
 * in what order. Play turns a script into an input backend and runs frames; the event system then
 * finds the topmost widget under the pointer and sends the events to it or to a parent that
 * handles them. Buttons made by MakeButton add their names to clicked, and PointerLog and
 * PressOnly write to log, so a test compares whole lists. The last test instead changes a layout
 * step by step and checks that the kept rectangles and the pointer hits keep up.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace eng;
using uitest::MakeCanvas;
using uitest::MakeImage;

namespace {

// Writes every pointer event it gets into a shared log, prefixed with its object's name.
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IBeginDragHandler,
                    IDragHandler,
                    IEndDragHandler {
    ENG_COMPONENT(PointerLog)
    std::vector<std::string>* log = nullptr;
    // Entries look like "Handle:down". The log pointer is used unchecked, so it must be set before
    // the first event arrives; the Log helper does that as soon as it has added the component.
    void Note(const char* what) { log->push_back(GetObject()->Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Hears presses and releases only.
struct PressOnly : Component, IPointerDownHandler, IPointerUpHandler {
    // Without drag handlers, this component takes a press but leaves a drag to a parent, which the
    // press-ending test depends on.
    ENG_COMPONENT(PressOnly)
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(GetObject()->Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(GetObject()->Name() + ":up"); }
};

// The receiving end of a button call stored in a scene file. Keeping a list of arguments shows how
// often the call ran as well as what it was given.
struct ClickTarget : Component {
    ENG_COMPONENT(ClickTarget)
    std::vector<int> levels;
    void Open(int level) { levels.push_back(level); }
};

class EventSystemTest : public test::EngineTest {
protected:
    // The script fills the timeline before it is added as a backend, so no event is missed. The
    // default of 20 frames leaves room for the longest swipe used here.
    void Play(const std::function<void(InputTimeline&)>& script, int frames = 20) {
        auto t = std::make_shared<InputTimeline>();
        script(*t);
        InputSystem::Current().AddBackend(t);
        Frames(frames);
    }
    void Tap(glm::vec2 p, InputTimeline::Pointer pointer = InputTimeline::Pointer::Touch) {
        Play([&](InputTimeline& t) { t.Tap(1, p, 1, pointer); }, 3);
    }
    Button* MakeButton(SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        auto* b = MakeImage(parent, name, pos, size)->AddComponent<Button>();
        // The name is captured by value because the listener runs long after this function's
        // reference parameter is gone.
        b->OnClick().AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    PointerLog* Log(SceneObject* o) {
        auto* l = o->AddComponent<PointerLog>();
        // All logging widgets share one list, which records the order of events across widgets and
        // not just within each one.
        l->log = &log;
        return l;
    }
    std::vector<std::string> clicked;
    std::vector<std::string> log;
};

// The canvas is 1080x1920 units on the 540x960 screen: canvas (0, 0) is screen (270, 480).
TEST_F(EventSystemTest, TapGoesToTheTopmostOfTwoOverlappingButtonsOnly) {
    const struct {
        const char* what;
        int lowerCanvasOrder, upperCanvasOrder;  // "Back" goes on the first canvas
        bool sameCanvas;
        const char* expected;
    } cases[] = {
        {"later sibling is on top", 0, 0, true, "Front"},
        {"higher canvas is on top", 0, 1, false, "Front"},
        {"sort order beats creation order", 1, 0, false, "Back"},
    };
    for (const auto& c : cases) {
        // Each case needs an empty scene. The old engine is destroyed first, because assigning a
        // new one directly would build it while the old one was still alive.
        engine.reset();
        engine = std::make_unique<Engine>();
        clicked.clear();
        SceneObject* first = MakeCanvas("first", c.lowerCanvasOrder);
        SceneObject* second = c.sameCanvas ? first : MakeCanvas("second", c.upperCanvasOrder);
        // Back covers -200 to 200 on both axes and Front covers -100 to 300, so they share the
        // area from -100 to 200. The tap is 30 pixels from the centre each way, which is 60 canvas
        // units at half scale.
        MakeButton(first, "Back", {0, 0}, {400, 400});
        MakeButton(second, "Front", {100, 100}, {400, 400});
        Tap({300, 510});  // canvas (60, 60): inside both
        // Comparing the whole list also shows that the covered button did not get the tap as well.
        EXPECT_EQ(clicked, std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST_F(EventSystemTest, HiddenOrNonTargetWidgetsLetTheTapThrough) {
    SceneObject* canvas = MakeCanvas();
    MakeButton(canvas, "Back", {0, 0}, {400, 400});
    Button* front = MakeButton(canvas, "Front", {0, 0}, {400, 400});
    // Made last, the overlay lies above both buttons. The tap must pass it because it is no
    // raycast target, then pass the inactive Front, and end at Back.
    SceneObject* label = MakeImage(canvas, "Overlay", {0, 0}, {400, 400});
    label->GetComponent<Image>()->SetRaycastTarget(false);
    front->GetObject()->SetActive(false);
    Tap({270, 480});
    EXPECT_EQ(clicked, std::vector<std::string>{"Back"});
}

TEST_F(EventSystemTest, TapOnAButtonsLabelClicksTheButton) {
    SceneObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "Start", {0, 0}, {400, 200});
    auto* label = uitest::MakeRect(b->GetObject(), "Label", {0, 0}, {300, 100})->GetObject();
    label->AddComponent<Text>()->SetText("开始");
    // The hit is the label itself, not the button, so the click that follows can only come from
    // passing the event up to the label's parent.
    ASSERT_EQ(EventSystem::Raycast({270, 480}), label);
    Tap({270, 480});
    EXPECT_EQ(clicked, std::vector<std::string>{"Start"});
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresTapsAndReleaseElsewhereIsNoClick) {
    SceneObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "Start", {0, 0}, {200, 200});
    b->SetInteractable(false);
    Tap({270, 480});
    EXPECT_TRUE(clicked.empty());
    b->SetInteractable(true);
    // The release point is canvas (460, 840), far outside the button's 100-unit half size, so a
    // press and release on different widgets make no click.
    Play([](InputTimeline& t) { t.Swipe(1, {270, 480}, {500, 900}, 3); });  // pressed on it, let go far away
    EXPECT_TRUE(clicked.empty());
    // A mouse click takes the same path as a touch. It also shows that the abandoned press left
    // nothing behind that blocks the next one.
    Tap({270, 480}, InputTimeline::Pointer::Mouse);
    EXPECT_EQ(clicked, std::vector<std::string>{"Start"});
}

TEST_F(EventSystemTest, ClickFromCodeRunsTheSameCallsAsATap) {
    UseTempAssets();
    // The scene file refers to this type and its method by name, so both must be registered before
    // LoadScene runs.
    Registry::AddComponent<ClickTarget>();
    Registry::AddMethod<ClickTarget>("Open", &ClickTarget::Open);
    // The button's stored call names its target by object id, here 1 for Panel, and passes 7 as
    // the argument. The target sits outside the canvas, so such calls are not limited to UI
    // objects.
    WriteAsset("scenes/Ui.json", R"({"objects": [
      {"id": 1, "name": "Panel", "components": [{"type": "ClickTarget"}]},
      {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
      {"id": 3, "name": "Start", "parent": 2, "components": [
        {"type": "RectTransform", "fields": {"mSizeDelta": [300, 300]}},
        {"type": "Image", "fields": {"mColor": [1, 0.5, 0, 1], "mPicture": "ui/start.png"}},
        {"type": "Button", "fields": {"mOnClick": [{"target": 1, "method": "Open", "arg": 7}]}}]}
    ]})");
    SceneManager::LoadScene("scenes/Ui.json");
    auto* button = engine->Find("Start")->GetComponent<Button>();
    int listenerRuns = 0;
    button->OnClick().AddListener([&] { ++listenerRuns; });

    Tap({270, 480});
    button->OnClick().Invoke();  // as the player controller does on a swipe
    // One 7 comes from the tap and one from Invoke. Both ways run the stored call and the listener
    // added in code, so each has run twice.
    EXPECT_EQ(engine->Find("Panel")->GetComponent<ClickTarget>()->levels, (std::vector<int>{7, 7}));
    EXPECT_EQ(listenerRuns, 2);
}

TEST_F(EventSystemTest, DragEventsInOrderToTheWidgetUnderThePress) {
    SceneObject* canvas = MakeCanvas();
    Log(MakeImage(canvas, "Handle", {0, 0}, {100, 100}));
    Log(MakeImage(canvas, "Other", {300, 0}, {100, 100}));
    // Pressed on Handle, moved 3 times by 20 pixels (past the drag threshold from the first
    // move on), released over Other: the drag stays with Handle, and no click.
    Play([](InputTimeline& t) { t.Swipe(1, {270, 480}, {330, 480}, 3); });
    // The first move both begins the drag and counts as a drag, so three moves give one begin and
    // three drags. The release sends up before end, and no click follows.
    EXPECT_EQ(log, (std::vector<std::string>{"Handle:down", "Handle:begin", "Handle:drag", "Handle:drag", "Handle:drag",
                                             "Handle:up", "Handle:end"}));
}

TEST_F(EventSystemTest, DragTakenByAParentCancelsTheClickOnAButton) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* list = MakeImage(canvas, "List", {0, 0}, {800, 800});
    Log(list);
    MakeButton(list, "Card", {0, 0}, {200, 200});
    // The movement is below the drag threshold, so List, which handles drags, never gets a begin.
    Play([](InputTimeline& t) { t.Swipe(1, {270, 480}, {275, 480}, 1); });  // 5 px: still a tap
    EXPECT_EQ(clicked, std::vector<std::string>{"Card"});
    // Each kind of event looks for its own handler upwards from the widget that was hit. The press
    // goes past the button to List, while the button takes the click, so List hears none.
    EXPECT_EQ(log, (std::vector<std::string>{"List:down", "List:up"}));
    // Both lists are cleared so that the second swipe is judged on its own events.
    log.clear();
    clicked.clear();
    Play([](InputTimeline& t) { t.Swipe(1, {270, 480}, {230, 480}, 2); });  // released on the card
    // The release at canvas x = -80 is still within the card's half width of 100. Only the drag
    // taken by List prevents the click.
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(log,
              (std::vector<std::string>{"List:down", "List:begin", "List:drag", "List:drag", "List:up", "List:end"}));
}

// A press taken by a widget that does not take the drag ends when the drag starts.
TEST_F(EventSystemTest, DragTakenByAParentEndsThePressOfTheWidgetUnderIt) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* list = MakeImage(canvas, "List", {0, 0}, {800, 800});
    Log(list);
    SceneObject* card = MakeImage(list, "Card", {0, 0}, {200, 200});
    // The card handles presses but not drags, so the press belongs to it and the drag to List.
    card->AddComponent<PressOnly>()->log = &log;
    Play([](InputTimeline& t) { t.Swipe(1, {270, 480}, {230, 480}, 2); });
    // The card gets its up as soon as the drag starts, before List's begin, so a pressed look
    // cannot stay stuck. The real release then sends only the end: the card's press is already
    // over, and List never had one.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Card:down", "Card:up", "List:begin", "List:drag", "List:drag", "List:end"}));
}

TEST_F(EventSystemTest, PointerOverUIOnlyOverRaycastTargets) {
    SceneObject* canvas = MakeCanvas();
    MakeImage(canvas, "Target", {0, 0}, {200, 200});
    MakeImage(canvas, "Decoration", {400, 0}, {200, 200})->GetComponent<Image>()->SetRaycastTarget(false);
    // The points are the centre of the target, the centre of the decoration, at canvas x = 400,
    // and an empty corner of the canvas. Only the first may count as UI.
    const std::pair<glm::vec2, bool> cases[] = {{{270, 480}, true}, {{470, 480}, false}, {{20, 20}, false}};
    for (auto [point, over] : cases) {
        InputSystem::Current().Push(InputEvent::MouseMove(point));
        // The pushed event is handled in the next frame, so the query comes after it.
        Frames(1);
        EXPECT_EQ(EventSystem::IsPointerOverUI(), over) << point.x << "," << point.y;
    }
    // Each touch is tracked by its id. Touch 4 is held down over the target, while id 5 belongs to
    // no touch and so is over nothing.
    InputSystem::Current().Push(InputEvent::TouchDown(4, {270, 480}));
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(4));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(5));
}

}  // namespace

namespace {

// The layout pass lays a canvas out again only when something below it changed; in between,
// the rectangles it kept must be the ones laying out afresh would give, whatever changed.
TEST_F(EventSystemTest, KeptLayoutFollowsEveryKindOfChange) {
    SceneObject* canvas = MakeCanvas();
    // Panel and other are bare rectangles without graphics, so the button is the only thing the
    // pointer can hit. The misses checked later depend on that.
    RectTransform* panel = uitest::MakeRect(canvas, "panel", {0, 0}, {600, 600});
    SceneObject* button = MakeImage(panel->GetObject(), "button", {100, 0}, {200, 100});
    RectTransform* rect = button->GetComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});  // pinned to the panel's corner: moves when the panel's size does
    SceneObject* other = uitest::MakeRect(canvas, "other", {0, -500}, {300, 300})->GetObject();

    auto expectFresh = [&](const char* after) {
        // The layout pass runs in the frame, so one is needed before the kept rectangle can show
        // the latest change.
        Frames(1);
        const Rect kept = rect->LaidOutScreenRect();
        // ScreenRect works the rectangle out anew from the current values and serves as the
        // reference for the kept one.
        const Rect fresh = rect->ScreenRect();
        EXPECT_EQ(fresh.min, kept.min) << after;
        EXPECT_EQ(fresh.size, kept.size) << after;
        // And the pointer finds the button where it now is, and nothing just outside it.
        EXPECT_EQ(button, EventSystem::Raycast(fresh.min + fresh.size * 0.5f)) << after;
        EXPECT_EQ(nullptr, EventSystem::Raycast(fresh.min - glm::vec2(2))) << after;
    };
    expectFresh("the first layout");
    // With nothing changed, the canvas is not laid out again, so this step checks the kept values
    // themselves.
    expectFresh("a frame without changes");
    panel->SetAnchors({0, 0}, {0.5f, 1});
    expectFresh("the parent's anchors changed");
    // With stretched anchors the size delta is added to the anchored span: half of 1080 less 100
    // gives a width of 440, and 1920 less 300 gives a height of 1620.
    panel->SetSizeDelta({-100, -300});
    expectFresh("the parent's size changed");
    // This goes through the transform and not a RectTransform setter, so the layout has to notice
    // changes made there too.
    button->GetTransform().SetLocalPosition({-50, 80, 0});
    expectFresh("a tween moved it");
    // Nothing on the button itself changes here. Its rectangle still shrinks and moves, so a
    // change in a parent must reach everything below it.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    expectFresh("its parent was scaled");
    // The shape stays 9:16 but the scale goes from 0.5 to two thirds of a pixel per canvas unit,
    // which changes the screen rectangles without touching any widget.
    Screen::SetSize(720, 1280);
    expectFresh("the screen was resized");
    button->SetParent(other, false);
    expectFresh("it was moved to another parent");
    button->SetActive(false);
    Frames(1);
    // The rectangle can still be worked out while the button is hidden, which gives the spot where
    // it was; the pointer must find nothing there.
    EXPECT_EQ(nullptr, EventSystem::Raycast(rect->ScreenRect().min + rect->ScreenRect().size * 0.5f));
    button->SetActive(true);
    expectFresh("it was hidden and shown");
    // A graphic added to an object that had none catches the pointer at once.
    SceneObject* plain = uitest::MakeRect(canvas, "plain", {300, 700}, {100, 100})->GetObject();
    // This frame lays out the plain object while it has no graphic, so that adding the image is
    // the only change before the next check.
    Frames(1);
    const Rect plainRect = plain->GetComponent<RectTransform>()->ScreenRect();
    plain->AddComponent<Image>();
    Frames(1);
    EXPECT_EQ(plain, EventSystem::Raycast(plainRect.min + plainRect.size * 0.5f));
    Destroy(plain);
    // Destroying takes effect with the frame, not at the call. The rectangle was copied earlier
    // because the object can no longer be asked for it.
    Frames(1);
    EXPECT_EQ(nullptr, EventSystem::Raycast(plainRect.min + plainRect.size * 0.5f));
    // The screen size is set through a static function, so it is put back for whatever runs after
    // this test.
    Screen::SetSize(540, 960);
}

}  // namespace
