#pragma once
// Makes every game component known to scene files by its type name, and its wired methods
// callable from wired events. Each folder registers its own (game/<folder>/*Registration.h).
namespace Tovric {

// Every folder's registration; the binary, tools and tests call this once before loading scenes.
void RegisterGameComponents();

}  // namespace Tovric
