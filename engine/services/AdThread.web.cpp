// The browser build runs without threads (the page then needs no SharedArrayBuffer and so no
// special headers from its host): the ad network's work due by a frame's end runs right there,
// on the main thread, in the order and at the moments the desktop's thread runs it.
#include "engine/services/AdThread.h"
#include "engine/base/Guard.h"

namespace eng {

AdThread::AdThread() = default;

AdThread::~AdThread() = default;

void AdThread::RunDue(double now) {
    // Work may schedule more work for the same moment; it runs in this round too.
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mMutex);
            if (!HasDue(now)) return;
            work = TakeNextDue();
        }
        Guard::Run("ad network", work);
    }
}

void AdThread::Loop() {}

}  // namespace eng
