#include "engine/services/AdThread.h"

#include <chrono>

#include "engine/base/Guard.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
// Work only raises events, which takes microseconds; this bound only matters when a listener
// misbehaves and blocks the thread, and then the frame goes on without it.
constexpr auto kMaxWait = std::chrono::seconds(2);
}  // namespace

AdThread::AdThread() : mThread([this] { Loop(); }) {}

AdThread::~AdThread() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

void AdThread::RunDue(double now) {
    std::unique_lock lock(mMutex);
    if (!HasDue(now)) return;
    mTarget = now;
    const std::uint64_t ticket = ++mAsked;
    mWake.notify_all();
    if (!mFinished.wait_for(lock, kMaxWait, [&] { return mAnswered >= ticket; }))
        Log::Error(LogCategory::Services, "ad network: its thread did not finish its work in time; the frame goes on");
}

void AdThread::Loop() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [&] { return mStop || mAsked > mAnswered; });
        if (mStop) return;
        const std::uint64_t ticket = mAsked;
        // Work may schedule more work for the same moment; it runs in this round too.
        while (HasDue(mTarget)) {
            std::function<void()> work = TakeNextDue();
            lock.unlock();
            Guard::Run("ad network thread", work);
            work = nullptr;
            lock.lock();
        }
        mAnswered = ticket;
        mFinished.notify_all();
    }
}

}  // namespace eng
