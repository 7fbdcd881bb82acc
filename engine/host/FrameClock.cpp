#include "engine/host/FrameClock.h"

#include <algorithm>

namespace eng {

float FrameClock::Tick(double now) {
    if (!mStarted) {
        mStarted = true;
        mLast = now;
        return kFirstStep;
    }
    // A clock that steps back (it should not) gives no time rather than negative time.
    const double elapsed = std::clamp(now - mLast, 0.0, static_cast<double>(kMaxStep));
    mLast = now;
    return static_cast<float>(elapsed);
}

}  // namespace eng
