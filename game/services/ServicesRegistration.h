#pragma once
// Makes the components of game/services/ known to scene files by their type names (and their
// wired methods callable from wired events); RegisterGameComponents calls it.
namespace Tovric {

void RegisterServices();

}  // namespace Tovric
