#pragma once
namespace eng {
// Registers the engine's own components (colliders, UI widgets, audio sources, ...) with the
// scene registry. Safe to call more than once.
void RegisterEngineComponents();
}  // namespace eng
