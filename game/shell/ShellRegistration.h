#pragma once
// Makes the components of game/shell/ known to scene files by their type names (and their
// wired methods callable from wired events); RegisterGameComponents calls it.
namespace Tovric {

void RegisterShell();

}  // namespace Tovric
