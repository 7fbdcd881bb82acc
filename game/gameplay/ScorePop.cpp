#include "game/gameplay/ScorePop.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovric {

namespace {
// Below the main UI's panels (sort order 0), over the level.
constexpr int kSortOrder = -1;

// The label of the current streak. A weak handle: it reads as absent once the label is gone,
// with its engine too.
struct Streak {
    eng::Ref<eng::Text> label;
    int total = 0;
    double lastAt = 0;
};
Streak sStreak;

eng::SceneObject* PopCanvas() {
    eng::Engine& engine = eng::Engine::Current();
    if (eng::SceneObject* found = engine.Find(ScorePop::kCanvasName)) return found;
    eng::SceneObject* object = engine.CreateObject(ScorePop::kCanvasName);
    object->AddComponent<eng::Canvas>()->SetSortOrder(kSortOrder);
    return object;
}
}  // namespace

void ScorePop::Show(int score, const glm::vec3& worldPosition) {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition + glm::vec3(0, 1.2f, 0));
    if (screen.z <= 0) return;
    eng::SceneObject* canvas = PopCanvas();
    const double now = eng::Time::RunningTime();
    eng::Text* text = sStreak.label.Get();
    eng::SceneObject* object = nullptr;
    const bool joins = text && now - sStreak.lastAt < kStreakSeconds;
    if (joins) {
        // It joins the streak: the label stops rising and starts again from this pickup.
        object = text->GetObject();
        eng::Tween::KillTarget(object);
        sStreak.total += score;
    } else {
        object = eng::Engine::Current().CreateObject("ScorePop", canvas);
        text = object->AddComponent<eng::Text>();
        text->SetFontSize(80);
        text->SetShadow(true);
        text->SetAlignment(eng::Text::Alignment::MiddleCenter);
        text->SetRaycastTarget(false);
        text->Rect()->SetSizeDelta({300, 100});
        sStreak = {eng::Ref<eng::Text>(text), score};
    }
    sStreak.lastAt = now;
    text->SetText("+" + std::to_string(sStreak.total));
    // Fully shown again: the fade of the label that this pickup joins has been stopped.
    text->SetColor({1, 0.92f, 0.3f, 1});
    // Under a canvas world positions are screen pixels.
    object->GetTransform().SetPosition({screen.x, screen.y, 0});
    const float scale = canvas->GetComponent<eng::Canvas>()->ScaleFactor();
    const glm::vec3 top{screen.x, screen.y + kRise * scale, 0};
    // A new label pops up from small; a growing one only bumps, so the count stays readable.
    object->GetTransform().SetLocalScale(glm::vec3(joins ? 0.85f : 0.6f));
    eng::Ref<eng::Text> label(text);
    eng::Sequence::Create()
        .Append(eng::Tween::Scale(object, 1.0f, kSeconds * 0.25f).SetEase(eng::Ease::OutBack))
        .Join(eng::Tween::Move(object, top, kSeconds).SetEase(eng::Ease::OutCirc))
        .Join(eng::Tween::To(1.0f, 0.0f, kSeconds,
                             [label](float a) {
                                 if (eng::Text* t = label.Get()) t->SetColor({1, 0.92f, 0.3f, std::min(1.0f, a * 2)});
                             }))
        .AppendCallback([object] { eng::Engine::Current().Destroy(object); })
        .SetTarget(object);
}

}  // namespace Tovric
