/*
 * Builds the error message out of ordinary UI objects: a persistent canvas, an opaque backdrop and
 * three centred texts. They are placed by fractions of the screen, so the layout holds at any
 * window size.
 */
#include "engine/host/StartupErrorScreen.h"

#include "engine/base/Startup.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// A rectangle spanning the screen between the fractions `from` and `to`, inset by `margin`.
void Span(RectTransform* rect, glm::vec2 from, glm::vec2 to, float margin) {
    rect->SetAnchors(from, to);
    rect->SetPivot({0.5f, 0.5f});
    // The size delta is added to the anchored span, so the margin is taken off twice: a span 540
    // wide with margin 40 ends up 460 wide. The centred pivot and zero position split the cut
    // evenly.
    rect->SetSizeDelta({-2 * margin, -2 * margin});
    rect->SetAnchoredPosition({0, 0});
}

void Label(SceneObject* root, const char* name, const std::string& text, int size, glm::vec2 from, glm::vec2 to,
           glm::vec4 colour) {
    auto* label = Engine::Current().CreateObject(name, root)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(Text::Alignment::MiddleCenter);
    label->SetRaycastTarget(false);
    Span(label->Rect(), from, to, 40);
}

}  // namespace

void StartupErrorScreen::Show(const std::string& line) {
    Engine& engine = Engine::Current();
    SceneObject* root = engine.CreateObject("StartupErrorScreen");
    root->MarkPersistent();
    root->AddComponent<Canvas>()->SetSortOrder(kSortOrder);
    auto* backdrop = engine.CreateObject("Backdrop", root)->AddComponent<Image>();
    // Full alpha, so nothing of the scene behind shows through the text.
    backdrop->SetColor({0.10f, 0.07f, 0.09f, 1});
    Span(backdrop->Rect(), {0, 0}, {1, 1}, 0);
    // The same screen ends a run that halted later, between levels: its title says which.
    Label(root, "Title", Startup::HaltedAfterStart() ? "The game cannot go on" : "The game cannot start", 60,
          {0, 0.62f}, {1, 0.74f}, {1, 0.82f, 0.45f, 1});
    // The tallest band goes to the reason, whose length depends on the caller.
    Label(root, "Reason", line, 36, {0, 0.36f}, {1, 0.62f}, {1, 1, 1, 1});
    Label(root, "Hint", "Close the window to quit.", 34, {0, 0.22f}, {1, 0.32f}, {0.75f, 0.75f, 0.8f, 1});
}

}  // namespace eng
