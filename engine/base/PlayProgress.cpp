/*
 * Keeps one process-wide count of finished levels, growing by one until it is reset.
 */
#include "engine/base/PlayProgress.h"

namespace eng {

namespace {
long gFinished = 0;
}

void PlayProgress::LevelFinished() {
    ++gFinished;
}

long PlayProgress::LevelsFinished() {
    return gFinished;
}

void PlayProgress::Reset() {
    gFinished = 0;
}

}  // namespace eng
