#pragma once
// Makes every game component known to scene files by its type name, and its wired methods
// callable from wired events. Each subsystem registers its own.
namespace Tovric {

void RegisterShell();
void RegisterPersistence();
void RegisterStage();
void RegisterGameplay();
void RegisterTrack();
void RegisterServices();
void RegisterAudio();
void RegisterUI();
void RegisterBehaviours();
void RegisterFlow();

// All of the above; the binary, tools and tests call this once before loading scenes.
void RegisterGameComponents();

}  // namespace Tovric
