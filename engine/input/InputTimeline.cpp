#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/base/FileUtil.h"
#include "engine/core/Screen.h"

namespace eng {

using nlohmann::json;

namespace {
void Require(bool ok, const std::string& message) {
    if (!ok) throw std::invalid_argument("InputTimeline: " + message);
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

InputTimeline& InputTimeline::Add(Action a) {
    Require(a.start >= 1, "frames count from 1, got " + std::to_string(a.start));
    Require(a.end > a.start, "a press must last at least one frame");
    if (a.pointer == Pointer::Mouse && a.kind != Kind::Key)
        for (const Action& o : mActions)
            if (o.kind != Kind::Key && o.pointer == Pointer::Mouse && a.start <= o.end && o.start <= a.end)
                Require(false, "the mouse gesture at frame " + std::to_string(a.start) + " overlaps the one at frame " +
                                   std::to_string(o.start));
    mActions.push_back(a);
    return *this;
}

InputTimeline& InputTimeline::Key(long frame, eng::Key key, int holdFrames) {
    Require(holdFrames >= 1, "a key must be held for at least 1 frame");
    Action a = Make(Kind::Key, frame, frame + holdFrames, Pointer::Touch);
    a.key = key;
    return Add(a);
}

InputTimeline& InputTimeline::Tap(long frame, glm::vec2 point, int holdFrames, Pointer pointer) {
    Require(holdFrames >= 1, "a tap must be held for at least 1 frame");
    Action a = Make(Kind::Tap, frame, frame + holdFrames, pointer);
    a.from = a.to = point;
    return Add(a);
}

InputTimeline& InputTimeline::Swipe(long frame, glm::vec2 from, glm::vec2 to, int moveFrames, Pointer pointer) {
    Require(moveFrames >= 1, "a swipe must move for at least 1 frame");
    Action a = Make(Kind::Swipe, frame, frame + moveFrames + 1, pointer);
    a.from = from;
    a.to = to;
    a.moveFrames = moveFrames;
    return Add(a);
}

InputTimeline& InputTimeline::SwipeFromCentre(long frame, glm::vec2 direction, int moveFrames, Pointer pointer) {
    Require(glm::length(direction) > 0, "a swipe needs a direction");
    Swipe(frame, glm::vec2(0), glm::vec2(0), moveFrames, pointer);
    mActions.back().centreDirection = glm::normalize(direction);
    return *this;
}

long InputTimeline::LastFrame() const {
    long last = 0;
    for (const Action& a : mActions) last = std::max(last, a.end);
    return last;
}

void InputTimeline::Compile() {
    const glm::vec2 screen(Screen::Width(), Screen::Height());
    // Fingers are handed out in order of the gestures' start, whatever order they were added in.
    std::vector<const Action*> byStart;
    for (const Action& a : mActions) byStart.push_back(&a);
    std::stable_sort(byStart.begin(), byStart.end(), [](auto* x, auto* y) { return x->start < y->start; });
    std::map<int, long> fingerBusyUntil;  // finger -> frame of its latest release

    for (const Action* pa : byStart) {
        Action a = *pa;
        if (a.kind == Kind::Key) {
            mEvents.emplace_back(a.start, InputEvent::KeyDown(a.key));
            mEvents.emplace_back(a.end, InputEvent::KeyUp(a.key));
            continue;
        }
        if (a.centreDirection) {
            a.from = screen * 0.5f;
            a.to = a.from + *a.centreDirection * (screen.y * 0.25f);
        }
        const bool mouse = a.pointer == Pointer::Mouse;
        int id = 0;
        if (!mouse) {
            while (fingerBusyUntil.count(id) && fingerBusyUntil[id] >= a.start) ++id;
            fingerBusyUntil[id] = a.end;
        }
        mEvents.emplace_back(a.start, mouse ? InputEvent::MouseDown(0, a.from) : InputEvent::TouchDown(id, a.from));
        for (int i = 1; i <= a.moveFrames; ++i) {
            const glm::vec2 p = a.from + (a.to - a.from) * (float(i) / float(a.moveFrames));
            mEvents.emplace_back(a.start + i, mouse ? InputEvent::MouseMove(p) : InputEvent::TouchMove(id, p));
        }
        mEvents.emplace_back(a.end, mouse ? InputEvent::MouseUp(0, a.to) : InputEvent::TouchUp(id, a.to));
    }
    std::stable_sort(mEvents.begin(), mEvents.end(), [](auto& x, auto& y) { return x.first < y.first; });
}

// ---- the file format ------------------------------------------------------------------------

namespace {

struct EventReader {
    const json& e;
    std::string where;  // "input file 'x', event 3"

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw std::runtime_error(where + ", field '" + field + "': " + message);
    }
    long Integer(const char* field, long fallback, long min) const {
        if (!e.contains(field)) {
            if (fallback < min) Fail(field, "is required");
            return fallback;
        }
        const json& j = e[field];
        if (!j.is_number_integer() || j.get<long>() < min)
            Fail(field, "expected an integer of at least " + std::to_string(min) + ", found " + j.dump());
        return j.get<long>();
    }
    glm::vec2 Point(const json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail(field, "expected a screen point [x, y], found " + j.dump());
        return {j[0].get<float>(), j[1].get<float>()};
    }
    InputTimeline::Pointer PointerKind() const {
        if (!e.contains("pointer")) return InputTimeline::Pointer::Touch;
        const json& j = e["pointer"];
        if (j == "touch") return InputTimeline::Pointer::Touch;
        if (j == "mouse") return InputTimeline::Pointer::Mouse;
        Fail("pointer", "expected \"touch\" or \"mouse\", found " + j.dump());
    }
};

void AddEvent(InputTimeline& t, const EventReader& r) {
    const json& e = r.e;
    if (!e.is_object()) throw std::runtime_error(r.where + ": expected an object");
    static const std::set<std::string> kFields = {"frame", "key", "tap", "swipe", "hold", "frames", "pointer"};
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!kFields.count(it.key())) r.Fail(it.key(), "no such field");
    const int kinds = int(e.contains("key")) + int(e.contains("tap")) + int(e.contains("swipe"));
    if (kinds != 1) throw std::runtime_error(r.where + ": needs exactly one of \"key\", \"tap\" and \"swipe\"");
    const long frame = r.Integer("frame", 0, 1);

    if (e.contains("key")) {
        if (e.contains("pointer") || e.contains("frames")) r.Fail("key", "takes only \"frame\" and \"hold\"");
        const json& k = e["key"];
        const auto key = k.is_string() ? KeyFromName(k.get<std::string>()) : std::nullopt;
        if (!key) r.Fail("key", "unknown key " + k.dump() + " (names as in engine/input/Key.h, e.g. \"W\")");
        t.Key(frame, *key, int(r.Integer("hold", 1, 1)));
    } else if (e.contains("tap")) {
        if (e.contains("frames")) r.Fail("frames", "belongs to swipes; a tap takes \"hold\"");
        t.Tap(frame, r.Point(e["tap"], "tap"), int(r.Integer("hold", 1, 1)), r.PointerKind());
    } else {
        if (e.contains("hold")) r.Fail("hold", "belongs to keys and taps; a swipe takes \"frames\"");
        const int frames = int(r.Integer("frames", InputTimeline::kDefaultSwipeFrames, 1));
        const json& s = e["swipe"];
        if (s.is_string()) {
            static const std::map<std::string, glm::vec2> kDirections = {
                {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
            auto it = kDirections.find(s.get<std::string>());
            if (it == kDirections.end())
                r.Fail("swipe",
                       "expected \"left\", \"right\", \"up\", \"down\" or {\"from\", \"to\"}, found " + s.dump());
            t.SwipeFromCentre(frame, it->second, frames, r.PointerKind());
        } else {
            if (!s.is_object() || !s.contains("from") || !s.contains("to") || s.size() != 2)
                r.Fail("swipe", "expected {\"from\": [x, y], \"to\": [x, y]} or a direction, found " + s.dump());
            t.Swipe(frame, r.Point(s["from"], "swipe.from"), r.Point(s["to"], "swipe.to"), frames, r.PointerKind());
        }
    }
}

}  // namespace

std::shared_ptr<InputTimeline> InputTimeline::FromJson(const json& doc, const std::string& where) {
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array() || doc.size() != 1)
        throw std::runtime_error(where + ": expected {\"events\": [...]}");
    auto t = std::make_shared<InputTimeline>();
    const json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const EventReader r{events[i], where + ", event " + std::to_string(i)};
        try {
            AddEvent(*t, r);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(r.where + ": " + e.what());
        }
    }
    return t;
}

std::shared_ptr<InputTimeline> InputTimeline::Load(const std::string& path) {
    const std::string where = "input file '" + path + "'";
    std::string text;
    try {
        text = ReadFile(path);
    } catch (const std::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw std::runtime_error(where + ": not valid JSON: " + e.what());
    }
    return FromJson(doc, where);
}

void InputTimeline::Poll(long frame, std::vector<InputEvent>& out) {
    if (mFrameZero < 0) {
        mFrameZero = frame - 1;
        Compile();
    }
    const long local = frame - mFrameZero;
    while (mNext < mEvents.size() && mEvents[mNext].first <= local) out.push_back(mEvents[mNext++].second);
}

}  // namespace eng
