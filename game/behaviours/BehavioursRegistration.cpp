/*
 * Makes this folder's behaviours known to the engine: component types go into the scene registry,
 * the animator state behaviour into a registry of its own, and the methods that can be wired up
 * are entered by name. A new component needs its own AddComponent line here, and an AddMethod line
 * as well if something is to call it by name.
 */
#include "game/behaviours/BehavioursRegistration.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/scene/Registry.h"
#include "game/behaviours/AnimatorGroupTrigger.h"
#include "game/behaviours/AnimatorTrigger.h"
#include "game/behaviours/DestorySelf.h"
#include "game/behaviours/DrawArrow.h"
#include "game/behaviours/DrawShpere.h"
#include "game/behaviours/FailedAnimatorStatus.h"
#include "game/behaviours/LookAtSomthing.h"
#include "game/behaviours/NoDrawingRayCast.h"
#include "game/behaviours/RayCastChecker.h"
#include "game/behaviours/RayCastItem.h"
#include "game/behaviours/RotateSelf.h"
#include "game/behaviours/ScaleLoop.h"
#include "game/behaviours/SmoothMove.h"
#include "game/behaviours/SmoothRotate.h"

namespace Tovric {

void RegisterBehaviours() {
    using eng::Registry;
    Registry::AddComponent<RotateSelf>();
    Registry::AddComponent<ScaleLoop>();
    Registry::AddComponent<LookAtSomthing>();
    Registry::AddComponent<DestorySelf>();
    Registry::AddComponent<AnimatorTrigger>();
    Registry::AddComponent<AnimatorGroupTrigger>();
    Registry::AddComponent<NoDrawingRayCast>();
    Registry::AddComponent<RayCastItem>();
    Registry::AddComponent<RayCastChecker>();
    Registry::AddComponent<SmoothMove>();
    Registry::AddComponent<SmoothRotate>();
    Registry::AddComponent<DrawArrow>();
    Registry::AddComponent<DrawShpere>();
    // Derives from StateMachineBehaviour rather than Component, hence the separate registry.
    eng::StateBehaviourRegistry::Add<FailedAnimatorStatus>();
    // What buttons, touch areas and tapped objects may be wired to.
    Registry::AddMethod<AnimatorTrigger>("OnClickTriggerAnimator", &AnimatorTrigger::OnClickTriggerAnimator);
    // Shares its method name with AnimatorTrigger but takes an animator instead of a string; the
    // class given as template argument tells the two entries apart.
    Registry::AddMethod<AnimatorGroupTrigger>("OnClickTriggerAnimator", &AnimatorGroupTrigger::OnClickTriggerAnimator);
    Registry::AddMethod<RayCastItem>("OnClick", &RayCastItem::OnClick);
    Registry::AddMethod<SmoothRotate>("OnStartRotate", &SmoothRotate::OnStartRotate);
}

}  // namespace Tovric
