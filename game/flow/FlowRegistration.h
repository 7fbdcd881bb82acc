#pragma once
// Makes the components of game/flow/ known to scene files by their type names (and their
// wired methods callable from wired events); RegisterGameComponents calls it.
namespace Tovric {

void RegisterFlow();

}  // namespace Tovric
