#pragma once
// Shows every track view's branches as rails on sleepers over a ballast ribbon, in runs that
// draw. The shapes of a branch are worked out again only when its polyline changes.
namespace Tovric {

void RegisterTrackRails();

}  // namespace Tovric
