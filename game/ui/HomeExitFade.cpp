#include "game/ui/HomeExitFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void HomeExitFade::LateUpdate() {
    mWasShown.resize(mWidgets.size(), false);
    const BattleManager* battle = BattleManager::instance();
    const bool running = battle && battle->isGaming;
    for (size_t i = 0; i < mWidgets.size(); ++i) {
        eng::SceneObject* widget = mWidgets[i].Get();
        const bool shown = widget && widget->ActiveSelf();
        // Only the run's start: a level change hides the whole screen, and that is no exit.
        if (mWasShown[i] && !shown && running && widget->Parent() && widget->Parent()->ActiveInHierarchy())
            Leave(widget);
        mWasShown[i] = shown;
    }
    const float dt = eng::Time::DeltaTime();
    for (Copy& copy : mCopies) {
        copy.left -= dt;
        Settle(copy);
    }
    std::erase_if(mCopies, [](const Copy& c) { return !c.object || c.left <= 0; });
}

void HomeExitFade::Leave(eng::SceneObject* widget) {
    eng::SceneObject* object = eng::Instantiate(widget, widget->Parent());
    object->SetName(widget->Name() + " (leaving)");
    Copy copy{object, widget->GetTransform().LocalScale(), {}, kSeconds};
    // A picture only: its buttons, pulses and other behaviours stay off, and nothing in it is hit
    // by the pointer.
    for (eng::Graphic* g : object->GetComponentsInChildren<eng::Graphic>(true)) {
        g->SetRaycastTarget(false);
        copy.parts.push_back({g, g->Color().a});
    }
    for (eng::Component* c : object->GetComponentsInChildren<eng::Component>(true))
        if (!dynamic_cast<eng::Graphic*>(c) && !dynamic_cast<eng::RectTransform*>(c)) c->SetEnabled(false);
    object->SetActive(true);
    Settle(copy);
    mCopies.push_back(std::move(copy));
}

void HomeExitFade::Settle(Copy& copy) {
    if (!copy.object) return;
    if (copy.left <= 0) {
        copy.object->SetActive(false);
        eng::Destroy(copy.object.Get());
        return;
    }
    // Gone quickly at first, so the level is in view at once, and easing out at the end.
    const float t = 1 - copy.left / kSeconds;
    const float fade = (1 - t) * (1 - t);
    copy.object->GetTransform().SetLocalScale(copy.scale * (1 - kShrink * (1 - fade)));
    for (Part& part : copy.parts) {
        if (!part.graphic) continue;
        glm::vec4 colour = part.graphic->Color();
        colour.a = part.alpha * fade;
        part.graphic->SetColor(colour);
    }
}

std::vector<eng::SceneObject*> HomeExitFade::Leaving() const {
    std::vector<eng::SceneObject*> out;
    for (const Copy& c : mCopies)
        if (c.object) out.push_back(c.object.Get());
    return out;
}

void HomeExitFade::Visit(eng::FieldVisitor& v) {
    v.Field("mWidgets", mWidgets);
}

}  // namespace Tovric
