/*
 * Runs a countdown over the game and reports how it went through two callbacks. Open stores the
 * end time and the callbacks, then builds the widgets; building ends with a first refresh that
 * reads those times. Update then redraws the remaining time until the countdown ends, when it
 * grants the reward and, in a headless run, closes the overlay. Close may come before or after the
 * reward, and an early one stops Update from ever granting it.
 */
#include "engine/services/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

AdVideoOverlay* AdVideoOverlay::Open(float seconds, std::function<void()> onReward, std::function<void()> onClose) {
    SceneObject* object = Engine::Current().CreateObject(kObjectName);
    object->MarkPersistent();
    auto* overlay = object->AddComponent<AdVideoOverlay>();
    // A negative length becomes 0; such an overlay grants its reward at its first Update, unless
    // it is closed before that.
    overlay->mDuration = std::max(0.0f, seconds);
    overlay->mEndTime = Time::RunningTime() + overlay->mDuration;
    overlay->mOnReward = std::move(onReward);
    overlay->mOnClose = std::move(onClose);
    overlay->BuildWidgets();
    return overlay;
}

namespace {

// A child widget rectangle: anchored to the corner or edge `anchor` (fractions of the screen),
// `size` canvas units, placed `offset` from the anchor with the pivot on the anchor.
RectTransform* Place(SceneObject* object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    auto* rect = object->GetComponent<RectTransform>();
    // Adds a rectangle only when the object does not have one yet, so the one an image or text may
    // already use is kept.
    if (!rect) rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    // The close button passes anchor {1, 1} and offset {-40, -45}: its own {1, 1} corner then lies
    // 40 and 45 units inside the same corner of the parent.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

Text* Label(SceneObject* parent, const char* name, const std::string& text, int fontSize) {
    auto* label = Engine::Current().CreateObject(name, parent)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Text::Alignment::MiddleCenter);
    // Keeps the text out of hit testing, so a tap on the "X" goes to the button face behind it.
    label->SetRaycastTarget(false);
    return label;
}

Image* Box(SceneObject* parent, const char* name, glm::vec4 colour, float radius, glm::vec2 anchor, glm::vec2 size,
           glm::vec2 offset) {
    auto* image = Engine::Current().CreateObject(name, parent)->AddComponent<Image>();
    image->SetColor(colour);
    Skin skin;
    skin.cornerRadius = radius;
    skin.shade = 0.2f;
    image->SetSkin(skin);
    Place(image->GetObject(), anchor, size, offset);
    return image;
}

}  // namespace

void AdVideoOverlay::BuildWidgets() {
    SceneObject* root = GetObject();
    root->AddComponent<Canvas>()->SetSortOrder(kSortOrder);
    Engine& engine = Engine::Current();

    auto* backdrop = engine.CreateObject("Backdrop", root)->AddComponent<Image>();
    backdrop->SetColor({0.05f, 0.05f, 0.08f, 0.97f});
    RectTransform* full = backdrop->Rect();
    // Anchors on opposite corners with no extra size make the rectangle as large as its parent at
    // any screen size. The time bar, the countdown and the "X" are stretched the same way.
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    full->SetAnchoredPosition({0, 0});

    // The stand-in's "video": a screen with a play mark and the title, and a bar that empties
    // as the countdown runs.
    Image* screen = Box(root, "Screen", {0.16f, 0.2f, 0.3f, 1}, 48, {0.5f, 0.5f}, {940, 620}, {0, 40});
    auto* play = engine.CreateObject("Play", screen->GetObject())->AddComponent<Image>();
    play->SetPicture("ui/play.svg");
    play->SetRaycastTarget(false);
    Place(play->GetObject(), {0.5f, 0.5f}, {220, 220}, {0, 60});
    Place(Label(screen->GetObject(), "Title", "Rewarded video", 72)->GetObject(), {0.5f, 0}, {900, 160}, {0, 40});
    Image* barBack = Box(root, "TimeBarBack", {0, 0, 0, 0.5f}, 1000, {0.5f, 0.5f}, {840, 40}, {0, -340});
    // Box pins the bar to a point with no size; the lines below stretch it over its back plate, so
    // a full bar covers all 840 by 40 units.
    Image* bar = Box(barBack->GetObject(), "TimeBar", {1, 0.78f, 0.15f, 1}, 1000, {0, 0}, {0, 0}, {0, 0});
    RectTransform* barRect = bar->Rect();
    barRect->SetAnchors({0, 0}, {1, 1});
    barRect->SetPivot({0.5f, 0.5f});
    barRect->SetSizeDelta({0, 0});
    mTimeBar = bar;

    // Wide enough that the longest line, "Reward granted", keeps a margin inside the round ends;
    // it still ends well clear of the close button in the other corner.
    Image* pill = Box(root, "CountdownPlate", {0, 0, 0, 0.55f}, 1000, {0, 1}, {560, 120}, {40, -50});
    Text* countdown = Label(pill->GetObject(), "Countdown", "", 52);
    RectTransform* countdownRect = countdown->Rect();
    countdownRect->SetAnchors({0, 0}, {1, 1});
    countdownRect->SetSizeDelta({0, 0});
    mCountdown = countdown;

    Image* face = Box(root, "Close", {0.35f, 0.37f, 0.45f, 1}, 40, {1, 1}, {130, 130}, {-40, -45});
    SceneObject* closeObject = face->GetObject();
    face->SetRaycastTarget(true);
    auto* button = closeObject->AddComponent<Button>();
    // The listener keeps a Ref instead of the bare pointer, so a click that finds the overlay gone
    // does nothing.
    Ref<AdVideoOverlay> self(this);
    button->OnClick().AddListener([self] {
        if (AdVideoOverlay* overlay = self.Get()) overlay->Close();
    });
    mCloseButton = button;
    Text* cross = Label(closeObject, "Label", "X", 64);
    RectTransform* crossRect = cross->Rect();
    crossRect->SetAnchors({0, 0}, {1, 1});
    crossRect->SetSizeDelta({0, 0});
    // Needs mCountdown and mTimeBar set above; the label was created empty and gets its first text
    // here.
    RefreshCountdown();
}

Button* AdVideoOverlay::CloseButton() const {
    return mCloseButton.Get();
}

// With a length of 10 and 2.5 seconds left, the label reads "Reward in 3" and the bar is filled to
// 0.25. A length of 0 gives an empty bar instead of a division by zero.
void AdVideoOverlay::RefreshCountdown() {
    if (Text* countdown = mCountdown.Get())
        countdown->SetText(mRewarded ? "Reward granted" : "Reward in " + CountdownText());
    if (Image* bar = mTimeBar.Get()) bar->SetFillAmount(mDuration > 0 ? RemainingSeconds() / mDuration : 0.0f);
}

float AdVideoOverlay::RemainingSeconds() const {
    // The tolerance keeps a sum of frame steps that lands a hair short from costing a frame.
    const double left = mEndTime - Time::RunningTime();
    // A frame that overshoots the end makes the difference negative, which also counts as 0.
    return left <= 1e-6 ? 0.0f : static_cast<float>(left);
}

int AdVideoOverlay::CountdownSeconds() const {
    return static_cast<int>(std::ceil(RemainingSeconds()));
}

std::string AdVideoOverlay::CountdownText() const {
    return std::to_string(CountdownSeconds());
}

void AdVideoOverlay::Update() {
    if (mClosed || mRewarded) return;
    RefreshCountdown();
    if (RemainingSeconds() > 0) return;
    // Must be set before the refresh below, which picks "Reward granted" by it, and before the
    // callback, so that the reward is granted once.
    mRewarded = true;
    RefreshCountdown();
    if (mOnReward) mOnReward();
    // Comes after the reward, so RewardGranted() is already true when onClose runs. If onReward
    // has closed the overlay itself, this call returns at once.
    if (Application::IsHeadless()) Close();
}

void AdVideoOverlay::Close() {
    if (mClosed) return;
    // Set before the callback, so an onClose that calls Close again does not recurse. The object
    // is destroyed last because the callback is a member of this component.
    mClosed = true;
    if (mOnClose) mOnClose();
    Destroy(GetObject());
}

}  // namespace eng
