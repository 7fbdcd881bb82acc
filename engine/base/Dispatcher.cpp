/*
 * Queues actions under a mutex and runs them in batches on the thread that calls Drain.
 */
#include "engine/base/Dispatcher.h"

#include <mutex>
#include <vector>

#include "engine/base/Guard.h"

namespace eng {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void Dispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(action));
}

void Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Taking the whole queue and releasing the lock before running lets an action call Post
        // without deadlock; what it posts waits for the next Drain.
        batch.swap(gQueue);
    }
    for (auto& a : batch) Guard::Run("dispatched action", a);
}

void Dispatcher::Clear() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}

}  // namespace eng
