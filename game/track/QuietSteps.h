#pragma once
// Most movement steps of a frame change nothing but the progress of the wagons: the head runs
// off no branch, so no junction is picked and no event raised, and while placement is deferred
// (WagonPlacement) a step only notes what each wagon will be placed from. A wagon behind the
// head that reaches a junction takes the branch of the wagon ahead of it, which raises nothing
// either. Such steps are run here a wagon at a time instead of a step at a time. Each wagon's
// progress takes the same additions in the same order as in the step-by-step loop, the head's
// segment is walked step by step as that loop walks it, a branch change behind the head reads
// the wagon ahead as the step would find it, and the notes are left as its last step leaves
// them, so every value comes out bit for bit the same. The first step in which anything else
// would happen is left to the ordinary step.
struct VeltraData;

namespace QuietSteps {

// Runs at once as many of the next `maxSteps` movement steps as are quiet and returns how many
// that was: 0 when the next step is not quiet, when placement is not deferred, or while a
// simple follower runs (its steps flush the trains' placements).
int Run(VeltraData& data, int maxSteps);

}  // namespace QuietSteps
