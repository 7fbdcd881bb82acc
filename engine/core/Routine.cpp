/*
 * Drives a chain of nested coroutines and decides when each kind of wait is over. Awaiting a wait
 * records a WaitState in the routine's promise; awaiting another routine links it there as the
 * child. Step resumes the innermost routine and climbs back as nested ones end. It tests no wait
 * itself: that is left to Ready and OperationFinished, given the wait of Leaf.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace eng {

namespace {
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

bool Routine::Step() {
    if (Done()) return true;
    Handle leaf = Innermost(mHandle);
    leaf.resume();
    // A nested routine that has ended hands control back to the routine that awaited it.
    while (leaf != mHandle && leaf.done()) {
        Handle parent = mHandle;
        while (parent.promise().child != leaf) parent = parent.promise().child;
        // Unlinked before the parent resumes: finishing the co_await destroys the nested routine,
        // and Innermost would then follow a dead handle.
        parent.promise().child = {};
        parent.resume();
        leaf = Innermost(parent);
    }
    // Only the outermost routine's error leaves Step; await_resume rethrows a nested one inside
    // its parent, which may catch it.
    if (mHandle.done() && mHandle.promise().error) {
        std::rethrow_exception(std::exchange(mHandle.promise().error, nullptr));
    }
    return mHandle.done();
}

Routine::Handle Routine::Leaf() const {
    return Innermost(mHandle);
}

bool Routine::Ready(const WaitState& w, long frame, double time, bool endOfFrame) {
    using K = WaitState::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::None:
            return true;
        case K::NextFrame:
            return frame > w.frame;
        case K::Seconds:
            // Half a second awaited in frame 10 at time 2.0 sets until to 2.5, reached in the
            // first later frame at that time. Even zero seconds last until frame 11.
            return frame > w.frame && time + 1e-9 >= w.until;
        case K::Until:
        case K::Operation:
            return frame > w.frame && w.condition();
        case K::EndOfFrame:
        case K::Child:
            return false;
    }
    return false;
}

bool Routine::OperationFinished(const WaitState& w, const void* operation) {
    return w.kind == WaitState::Kind::Operation && w.operation == operation && w.condition();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Handle c = child.GetHandle();
    parent.promise().child = c;
    parent.promise().wait = WaitState{WaitState::Kind::Child, Time::FrameCount(), 0, {}};
    // The child starts at once, within the parent's co_await, and runs up to its first wait.
    Innermost(c).resume();
    // Ran to its end without waiting: the awaiting routine goes straight on.
    if (c.done()) {
        parent.promise().child = {};
        return false;
    }
    return true;
}

void Routine::ChildAwaiter::await_resume() {
    Handle c = child.GetHandle();
    if (c && c.promise().error) std::rethrow_exception(std::exchange(c.promise().error, nullptr));
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().child = {};
    h.promise().wait = state;
}

WaitAwaiter NextFrame::operator co_await() const {
    return {{WaitState::Kind::NextFrame, Time::FrameCount(), 0, {}}, false};
}

WaitAwaiter Seconds::operator co_await() const {
    return {{WaitState::Kind::Seconds, Time::FrameCount(), Time::RunningTime() + seconds, {}}, false};
}

WaitAwaiter Until::operator co_await() const {
    // The condition is called once here; when it already holds, the routine does not suspend.
    return {{WaitState::Kind::Until, Time::FrameCount(), 0, condition}, condition()};
}

WaitAwaiter OperationDone::operator co_await() const {
    return {{WaitState::Kind::Operation, Time::FrameCount(), 0, done, operation}, done()};
}

WaitAwaiter EndOfFrame::operator co_await() const {
    return {{WaitState::Kind::EndOfFrame, Time::FrameCount(), 0, {}}, false};
}

}  // namespace eng
