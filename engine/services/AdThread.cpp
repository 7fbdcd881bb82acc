#include "engine/services/AdThread.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Guard.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-9;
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

void AdThread::Schedule(double dueTime, std::function<void()> work) {
    std::lock_guard lock(mMutex);
    mItems.push_back(Item{dueTime, mNextOrder++, std::move(work)});
}

bool AdThread::HasDue(double now) const {
    return std::any_of(mItems.begin(), mItems.end(), [&](const Item& i) { return i.due <= now + kTimeEpsilon; });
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
            auto next = std::min_element(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
            std::function<void()> work = std::move(next->work);
            mItems.erase(next);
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
