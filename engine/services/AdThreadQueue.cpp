// The ad thread's queue of work, the same for the desktop's thread (AdThread.cpp) and the
// browser build's main-loop stand-in (AdThread.web.cpp).
#include <algorithm>

#include "engine/services/AdThread.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void AdThread::Schedule(double dueTime, std::function<void()> work) {
    std::lock_guard lock(mMutex);
    mItems.push_back(Item{dueTime, mNextOrder++, std::move(work)});
}

bool AdThread::HasDue(double now) const {
    return std::any_of(mItems.begin(), mItems.end(), [&](const Item& i) { return i.due <= now + kTimeEpsilon; });
}

std::function<void()> AdThread::TakeNextDue() {
    auto next = std::min_element(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    std::function<void()> work = std::move(next->work);
    mItems.erase(next);
    return work;
}

}  // namespace eng
