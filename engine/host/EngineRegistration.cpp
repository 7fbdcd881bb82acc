/*
 * Fills the scene registry with the engine's built-in component types and with some of their
 * methods, each method under a string name. Types are given as template arguments, so every
 * component listed here needs its full header included above. Within the function a class is added
 * before any of its methods.
 */
#include "engine/host/EngineRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/SwipeDetector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageDots.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

namespace eng {

void RegisterEngineComponents() {
    Registry::AddComponent<SphereCollider>();
    Registry::AddComponent<BoxCollider>();
    Registry::AddComponent<Animator>();
    Registry::AddComponent<ParticleEffect>();
    Registry::AddComponent<SwipeDetector>();
    Registry::AddComponent<Canvas>();
    Registry::AddComponent<RectTransform>();
    Registry::AddComponent<Image>();
    Registry::AddComponent<Text>();
    Registry::AddComponent<Button>();
    Registry::AddComponent<ScrollSnap>();
    Registry::AddComponent<PageDots>();
    Registry::AddComponent<EventTrigger>();
    // The string is the registered name and is independent of the C++ one: renaming the method in
    // code leaves it as it was, so whatever looks the method up by name depends on this text.
    // Adding an overload of a listed method can make its address ambiguous here.
    Registry::AddMethod<Image>("SetFillAmount", &Image::SetFillAmount);
    Registry::AddMethod<Text>("SetText", &Text::SetText);
    Registry::AddMethod<Button>("SetInteractable", &Button::SetInteractable);
    Registry::AddMethod<ScrollSnap>("ChangePage", &ScrollSnap::ChangePage);
    Registry::AddMethod<ScrollSnap>("NextPage", &ScrollSnap::NextPage);
    Registry::AddMethod<ScrollSnap>("PreviousPage", &ScrollSnap::PreviousPage);
    Registry::AddComponent<AudioSource>();
    Registry::AddMethod<AudioSource>("Play", &AudioSource::Play);
    Registry::AddMethod<AudioSource>("Stop", &AudioSource::Stop);
    Registry::AddComponent<Camera>();
    Registry::AddComponent<DirectionalLight>();
    Registry::AddComponent<MeshRenderer>();
}

}  // namespace eng
