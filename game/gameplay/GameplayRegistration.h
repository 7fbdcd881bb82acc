#pragma once
// Makes the components of game/gameplay/ known to scene files by their type names (and their
// wired methods callable from wired events); RegisterGameComponents calls it.
namespace Tovric {

void RegisterGameplay();

}  // namespace Tovric
