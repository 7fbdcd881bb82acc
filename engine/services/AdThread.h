#pragma once
// The ad network stand-in's own thread. Work is scheduled for a moment of the engine's running
// time and runs on this thread; at the end of each frame the engine hands over the time it
// has reached and waits until the work due by then has run. So the ad network's events come
// from another thread, as a real SDK's do, yet a headless run with the same inputs sees them in
// the same frames every time. The work only raises events: it must not wait for the main thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class AdThread {
public:
    AdThread();
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    // Work due at the same moment runs in the order it was scheduled.
    void Schedule(double dueTime, std::function<void()> work);
    // Runs all work due by `now` on the thread and returns once it has run.
    void RunDue(double now);
    std::thread::id Id() const { return mThread.get_id(); }

private:
    struct Item {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    bool HasDue(double now) const;
    // Takes the earliest work out of the queue (the first scheduled among equals); there must
    // be some. Called with mMutex held.
    std::function<void()> TakeNextDue();
    void Loop();

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mFinished;
    std::vector<Item> mItems;
    std::uint64_t mNextOrder = 0;
    double mTarget = 0;
    std::uint64_t mAsked = 0;
    std::uint64_t mAnswered = 0;
    bool mStop = false;
    std::thread mThread;
};

}  // namespace eng
