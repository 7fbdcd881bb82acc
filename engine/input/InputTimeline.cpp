/*
 * Records scripted gestures, then replays them as raw input events. The builder calls check each
 * gesture and append it to one list; the JSON loader goes through the same calls, so files and
 * code obey the same bounds. The first poll fixes which engine frame counts as timeline frame 1
 * and expands the list into events sorted by frame. From then on polling only moves a cursor
 * forward through those events, so gestures have to be added before the first poll.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <stdexcept>

#include "engine/base/JsonField.h"
#include "engine/core/Screen.h"

namespace eng {

using nlohmann::json;

namespace {
// Throws the exception type that FromJson catches in order to add the event's index to the
// message.
void Require(bool ok, const std::string& message) {
    if (!ok) throw std::invalid_argument("InputTimeline: " + message);
}

void RequireFrame(long frame) {
    Require(frame >= 1, "frames count from 1, got " + std::to_string(frame));
    Require(frame <= InputTimeline::kMaxFrame, "frame " + std::to_string(frame) + " is past the last allowed, " +
                                                   std::to_string(InputTimeline::kMaxFrame));
}

void RequireLength(long frames, long max, const char* what) {
    Require(frames >= 1, std::string(what) + " for at least 1 frame");
    Require(frames <= max,
            std::string(what) + " for at most " + std::to_string(max) + " frames, not " + std::to_string(frames));
}
}  // namespace

InputTimeline::Action InputTimeline::Make(Kind kind, long start, long end, Pointer pointer) {
    Action a;
    a.kind = kind;
    a.start = start;
    a.end = end;
    a.pointer = pointer;
    return a;
}

// The checks come before the append, so a refused gesture leaves the list as it was.
InputTimeline& InputTimeline::Add(Action a) {
    Require(mActions.size() < kMaxGestures, "more than " + std::to_string(kMaxGestures) + " gestures");
    Require(a.end > a.start, "a press must last at least one frame");
    // Both ends count as occupied: a mouse tap at frame 10 held for 2 frames ends at 12, so the
    // next mouse gesture may start at 13 but not at 12. Keys are skipped because the pointer
    // stored with them has no meaning.
    if (a.pointer == Pointer::Mouse && a.kind != Kind::Key)
        for (const Action& o : mActions)
            if (o.kind != Kind::Key && o.pointer == Pointer::Mouse && a.start <= o.end && o.start <= a.end)
                Require(false, "the mouse gesture at frame " + std::to_string(a.start) + " overlaps the one at frame " +
                                   std::to_string(o.start));
    mActions.push_back(a);
    return *this;
}

InputTimeline& InputTimeline::Key(long frame, eng::Key key, int holdFrames) {
    RequireFrame(frame);
    RequireLength(holdFrames, kMaxHoldFrames, "a key must be held");
    // A key pressed at frame 40 and held for 5 frames is released at frame 45.
    Action a = Make(Kind::Key, frame, frame + holdFrames, Pointer::Touch);
    a.key = key;
    return Add(a);
}

InputTimeline& InputTimeline::Tap(long frame, glm::vec2 point, int holdFrames, Pointer pointer) {
    RequireFrame(frame);
    RequireLength(holdFrames, kMaxHoldFrames, "a tap must be held");
    Action a = Make(Kind::Tap, frame, frame + holdFrames, pointer);
    // With moveFrames left at 0, Compile emits just a press and a release for a tap.
    a.from = a.to = point;
    return Add(a);
}

InputTimeline& InputTimeline::Swipe(long frame, glm::vec2 from, glm::vec2 to, int moveFrames, Pointer pointer) {
    RequireFrame(frame);
    RequireLength(moveFrames, kMaxSwipeFrames, "a swipe must move");
    Require(mSwipeFrames + moveFrames <= kMaxSwipeFramesInAll,
            "the swipes move for more than " + std::to_string(kMaxSwipeFramesInAll) + " frames in all");
    // The extra frame puts the release after the last move: starting at 1 with 6 move frames, the
    // pointer goes down in 1, moves in 2 to 7 and lifts in 8.
    Action a = Make(Kind::Swipe, frame, frame + moveFrames + 1, pointer);
    a.from = from;
    a.to = to;
    a.moveFrames = moveFrames;
    Add(a);
    // Counted only once Add has accepted the gesture, so a swipe that throws uses up none of the
    // total.
    mSwipeFrames += moveFrames;
    return *this;
}

InputTimeline& InputTimeline::SwipeFromCentre(long frame, glm::vec2 direction, int moveFrames, Pointer pointer) {
    // A NaN length fails this comparison as well, so such a direction is refused along with the
    // zero one.
    Require(glm::length(direction) > 0, "a swipe needs a direction");
    // The zero points are placeholders; Compile replaces them when it finds centreDirection set.
    // Swipe has just appended the action, so back() is the right one to mark.
    Swipe(frame, glm::vec2(0), glm::vec2(0), moveFrames, pointer);
    mActions.back().centreDirection = glm::normalize(direction);
    return *this;
}

// Takes the maximum because gestures may be added in any order and an early one may be held
// longest; 0 when there are none.
long InputTimeline::LastFrame() const {
    long last = 0;
    for (const Action& a : mActions) last = std::max(last, a.end);
    return last;
}

void InputTimeline::Compile() {
    const glm::vec2 screen(Screen::Width(), Screen::Height());
    // Fingers are handed out in order of the gestures' start, whatever order they were added in:
    // each gesture takes the lowest finger released before it starts, else a new one. Kept in
    // two heaps, so that thousands of overlapping gestures cost n log n rather than n^2 (ten
    // thousand swipes at once stalled the first frame for seconds).
    std::vector<const Action*> byStart;
    for (const Action& a : mActions) byStart.push_back(&a);
    // Stable, so gestures with the same start keep the order they were added in and get the same
    // fingers on every run.
    std::stable_sort(byStart.begin(), byStart.end(), [](auto* x, auto* y) { return x->start < y->start; });
    using Release = std::pair<long, int>;  // frame of the release, finger
    // std::greater turns both queues into min-heaps: the top here is the earliest release, and the
    // top of freeFingers is the lowest free finger.
    std::priority_queue<Release, std::vector<Release>, std::greater<>> busyFingers;
    std::priority_queue<int, std::vector<int>, std::greater<>> freeFingers;
    int newFinger = 0;

    for (const Action* pa : byStart) {
        // A copy, so that working out a centre swipe's end points leaves the recorded action
        // untouched.
        Action a = *pa;
        if (a.kind == Kind::Key) {
            mEvents.emplace_back(a.start, InputEvent::KeyDown(a.key));
            mEvents.emplace_back(a.end, InputEvent::KeyUp(a.key));
            continue;
        }
        if (a.centreDirection) {
            // On a 540 by 960 screen an upward swipe runs from (270, 480) to (270, 720).
            a.from = screen * 0.5f;
            a.to = a.from + *a.centreDirection * (screen.y * 0.25f);
        }
        const bool mouse = a.pointer == Pointer::Mouse;
        int id = 0;
        if (!mouse) {
            // A finger lifted in the frame this gesture starts is still busy in it.
            while (!busyFingers.empty() && busyFingers.top().first < a.start) {
                // With finger 0 released in frame 8, a gesture starting in 8 gets finger 1, while
                // one starting in 9 gets finger 0 again.
                freeFingers.push(busyFingers.top().second);
                busyFingers.pop();
            }
            if (freeFingers.empty()) {
                // No free finger means that 0 to newFinger - 1 are all busy, so the next number is
                // unused.
                id = newFinger++;
            } else {
                id = freeFingers.top();
                freeFingers.pop();
            }
            busyFingers.push({a.end, id});
        }
        mEvents.emplace_back(a.start, mouse ? InputEvent::MouseDown(0, a.from) : InputEvent::TouchDown(id, a.from));
        for (int i = 1; i <= a.moveFrames; ++i) {
            // Counting from 1 makes the first move leave the start point and the last one reach
            // the end: from y 300 to 700 in 4 frames gives 400, 500, 600, 700.
            const glm::vec2 p = a.from + (a.to - a.from) * (float(i) / float(a.moveFrames));
            mEvents.emplace_back(a.start + i, mouse ? InputEvent::MouseMove(p) : InputEvent::TouchMove(id, p));
        }
        mEvents.emplace_back(a.end, mouse ? InputEvent::MouseUp(0, a.to) : InputEvent::TouchUp(id, a.to));
    }
    // Stability matters within a frame: if W is held from 10 to 12 and pressed again at 12, the
    // earlier gesture's release was generated first and must stay ahead of the new press.
    std::stable_sort(mEvents.begin(), mEvents.end(), [](auto& x, auto& y) { return x.first < y.first; });
}

// ---- the file format ------------------------------------------------------------------------

namespace {

InputTimeline::Pointer PointerKind(const JsonField& e) {
    auto p = e.Find("pointer");
    if (!p) return InputTimeline::Pointer::Touch;
    return p->OneOf({"touch", "mouse"}) == "mouse" ? InputTimeline::Pointer::Mouse : InputTimeline::Pointer::Touch;
}

glm::vec2 Point(const JsonField& f) {
    if (!f.Json().is_array() || f.Json().size() != 2) f.Expected("a screen point [x, y]");
    glm::vec2 p;
    f.Numbers(&p.x, 2);
    return p;
}

// Checked here, before the narrowing to int, so that 2^40 reads as too large, not as 0.
int Length(const JsonField& e, const char* field, long fallback, long max) {
    auto f = e.Find(field);
    if (!f) return int(fallback);
    const long n = f->Long(1);
    if (n > max) f->Expected("an integer from 1 to " + std::to_string(max));
    // Lossless, because the bounds passed as `max` are at most 1,000,000 and fit an int.
    return int(n);
}

void AddEvent(InputTimeline& t, const JsonField& e) {
    e.Object();
    e.OnlyMembers({"frame", "key", "tap", "swipe", "hold", "frames", "pointer"});
    // Counting catches both mistakes at once: an event with none of the three gives 0, one with
    // both "key" and "tap" gives 2.
    const int kinds = int(e.Has("key")) + int(e.Has("tap")) + int(e.Has("swipe"));
    if (kinds != 1) e.Fail("needs exactly one of \"key\", \"tap\" and \"swipe\"");
    const JsonField frameField = e.Member("frame");
    const long frame = frameField.Long(1);
    if (frame > InputTimeline::kMaxFrame)
        frameField.Expected("a frame from 1 to " + std::to_string(InputTimeline::kMaxFrame));

    if (auto k = e.Find("key")) {
        if (e.Has("pointer") || e.Has("frames")) k->Fail("takes only \"frame\" and \"hold\"");
        // A value that is not a string, such as 5, becomes nullopt and so ends in the same error
        // as an unknown name.
        const auto key = k->Json().is_string() ? KeyFromName(k->String()) : std::nullopt;
        if (!key) k->Fail("unknown key " + k->Json().dump() + " (names as in engine/input/Key.h, e.g. \"W\")");
        t.Key(frame, *key, Length(e, "hold", 1, InputTimeline::kMaxHoldFrames));
    } else if (auto tap = e.Find("tap")) {
        if (auto f = e.Find("frames")) f->Fail("belongs to swipes; a tap takes \"hold\"");
        t.Tap(frame, Point(*tap), Length(e, "hold", 1, InputTimeline::kMaxHoldFrames), PointerKind(e));
    } else {
        if (auto h = e.Find("hold")) h->Fail("belongs to keys and taps; a swipe takes \"frames\"");
        const int frames = Length(e, "frames", InputTimeline::kDefaultSwipeFrames, InputTimeline::kMaxSwipeFrames);
        const JsonField s = e.Member("swipe");
        if (s.Json().is_string()) {
            static const std::map<std::string, glm::vec2> kDirections = {
                {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
            auto it = kDirections.find(s.String());
            if (it == kDirections.end()) s.Expected("\"left\", \"right\", \"up\", \"down\" or {\"from\", \"to\"}");
            t.SwipeFromCentre(frame, it->second, frames, PointerKind(e));
        } else {
            // Having both members and a size of 2 rules out any further member.
            if (!s.Json().is_object() || !s.Has("from") || !s.Has("to") || s.Json().size() != 2)
                s.Expected("{\"from\": [x, y], \"to\": [x, y]} or a direction");
            t.Swipe(frame, Point(s.Member("from")), Point(s.Member("to")), frames, PointerKind(e));
        }
    }
}

}  // namespace

std::shared_ptr<InputTimeline> InputTimeline::FromJson(const json& doc, const std::string& where) {
    // The order matters: operator[] on a const json object requires the key to exist, so
    // contains() has to come first.
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array() || doc.size() != 1)
        JsonField(doc, where).Fail("expected {\"events\": [...]}");
    auto t = std::make_shared<InputTimeline>();
    const json& events = doc["events"];
    if (events.size() > kMaxGestures)
        JsonField(doc, where)
            .Fail("holds " + std::to_string(events.size()) + " events, more than the " + std::to_string(kMaxGestures) +
                  " allowed");
    for (size_t i = 0; i < events.size(); ++i) {
        const JsonField event(events[i], where + ", event " + std::to_string(i));
        try {
            AddEvent(*t, event);
        } catch (const std::invalid_argument& e) {
            // Errors from the builder calls, such as overlapping mouse gestures, don't know the
            // file or index; `event` adds them. Indices count from 0, so the third entry is "event
            // 2".
            event.Fail(e.what());
        }
    }
    return t;
}

std::shared_ptr<InputTimeline> InputTimeline::Load(const std::string& path) {
    const std::string where = "input file '" + path + "'";
    // Refused while reading, before a file far past the bound is built whole.
    JsonLimits limits;
    limits.maxMembers = kMaxGestures;
    return FromJson(ReadJsonFile(path, where, limits), where);
}

void InputTimeline::Poll(long frame, std::vector<InputEvent>& out) {
    if (mFrameZero < 0) {
        // If the first poll comes in engine frame 100, mFrameZero is 99 and that frame becomes
        // timeline frame 1.
        mFrameZero = frame - 1;
        Compile();
    }
    // Events up to and including this frame are delivered, so those of an engine frame that was
    // not polled arrive late rather than being lost.
    const long local = frame - mFrameZero;
    while (mNext < mEvents.size() && mEvents[mNext].first <= local) out.push_back(mEvents[mNext++].second);
}

}  // namespace eng
