#pragma once
// Scripted input for headless runs and tests: key presses, taps and swipes at given frames,
// turned into the same raw events a window would deliver and fed through the input system.
//
// Frames count from 1, the first frame in which the timeline is polled; a timeline attached
// before the engine's first frame (as `--input FILE` does) therefore uses the engine's own
// frame numbers. Positions are screen pixels, origin bottom-left, +Y up (see Screen).
//
//   auto t = std::make_shared<InputTimeline>();
//   t->Swipe(1, {270, 300}, {270, 700});   // up, finger down in frame 1, lifted in frame 8
//   InputSystem::Current().AddBackend(t);
//
// The file given with `--input FILE` is JSON:
//
//   {"events": [
//     {"frame": 30, "key": "W"},
//     {"frame": 40, "key": "Space", "hold": 5},
//     {"frame": 60, "tap": [270, 480]},
//     {"frame": 70, "tap": [270, 480], "pointer": "mouse", "hold": 2},
//     {"frame": 90, "swipe": {"from": [270, 300], "to": [270, 700]}, "frames": 8},
//     {"frame": 120, "swipe": "left"}
//   ]}
//
// - "frame" (integer >= 1) is when the key or pointer goes down.
// - "key": a key name from engine/input/Key.h; pressed for "hold" frames (default 1).
// - "tap": a screen point; the pointer goes down there and up "hold" frames later (default 1).
// - "swipe": a drag from "from" to "to", moving evenly over "frames" frames (default 6) and
//   lifted in the frame after; or one of "left", "right", "up", "down": a drag from the
//   middle of the screen a quarter of the screen's height long.
// - "pointer": "touch" (default: a finger, which also moves the simulated mouse) or "mouse"
//   (the primary mouse button).
// Touch gestures that overlap in time use different fingers; mouse gestures must not overlap.
// A bad file fails with an error naming the file, the event's index and the field.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"

namespace eng {

class InputTimeline : public InputBackend {
public:
    enum class Pointer { Touch, Mouse };
    static constexpr int kDefaultSwipeFrames = 6;
    // Bounds far beyond any script, so that a bad file is an error rather than a stall or an
    // exhausted memory: gestures per timeline, the latest frame (two days at 60 frames a
    // second), a press's hold and a swipe's length in frames, and all swipes' frames together
    // (each swipe frame is one move event).
    static constexpr size_t kMaxGestures = 10000;
    static constexpr long kMaxFrame = 10'000'000;
    static constexpr long kMaxHoldFrames = 1'000'000;
    static constexpr long kMaxSwipeFrames = 3600;
    static constexpr long kMaxSwipeFramesInAll = 1'000'000;

    // Each returns *this; std::invalid_argument for frames below 1 or past kMaxFrame, holds or
    // lengths below 1 or past their bounds, more than kMaxGestures gestures, and mouse gestures
    // that overlap.
    InputTimeline& Key(long frame, eng::Key key, int holdFrames = 1);
    InputTimeline& Tap(long frame, glm::vec2 point, int holdFrames = 1, Pointer pointer = Pointer::Touch);
    InputTimeline& Swipe(long frame, glm::vec2 from, glm::vec2 to, int moveFrames = kDefaultSwipeFrames,
                         Pointer pointer = Pointer::Touch);
    // A swipe from the middle of the screen, a quarter of the screen's height long, in a
    // screen direction (e.g. {0, 1} is up); the screen size is read when the timeline starts.
    InputTimeline& SwipeFromCentre(long frame, glm::vec2 direction, int moveFrames = kDefaultSwipeFrames,
                                   Pointer pointer = Pointer::Touch);

    // The last frame in which the timeline delivers an event.
    long LastFrame() const;

    // Throws std::runtime_error naming `where` (the file), the event and the field.
    static std::shared_ptr<InputTimeline> FromJson(const nlohmann::json& doc, const std::string& where);
    static std::shared_ptr<InputTimeline> Load(const std::string& path);

    void Poll(long frame, std::vector<InputEvent>& out) override;

private:
    enum class Kind { Key, Tap, Swipe };
    struct Action {
        Kind kind = Kind::Key;
        long start = 0;
        long end = 0;  // frame of the release
        Pointer pointer = Pointer::Touch;
        eng::Key key = eng::Key::A;
        glm::vec2 from{0}, to{0};
        std::optional<glm::vec2> centreDirection;  // SwipeFromCentre
        int moveFrames = 0;
    };
    static Action Make(Kind kind, long start, long end, Pointer pointer);
    InputTimeline& Add(Action a);
    void Compile();

    std::vector<Action> mActions;
    long mSwipeFrames = 0;
    std::vector<std::pair<long, InputEvent>> mEvents;  // by timeline frame, in order
    size_t mNext = 0;
    long mFrameZero = -1;  // the engine frame before timeline frame 1
};

}  // namespace eng
