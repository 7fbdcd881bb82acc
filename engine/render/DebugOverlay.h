#pragma once
// The debug view's panel (shown while DebugDraw is on): a graph of recent frame times, the
// counts of objects and components, and lines that game code adds through its sources (the
// run's score and state, the junction the train waits at, ...). Each source runs once per drawn
// frame while the view is on, may add lines and may submit DebugDraw shapes.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class DebugOverlay {
public:
    using Source = std::function<void(std::vector<std::string>& lines)>;
    static constexpr size_t kFrameHistory = 120;

    // Returns a handle for RemoveSource.
    static int AddSource(Source source);
    static void RemoveSource(int handle);

    // The engine's own lines (frame time, counts) and then every source's, in the order added;
    // a source that throws is logged and skipped.
    static std::vector<std::string> Collect();

    // Milliseconds the last frames took, oldest first.
    static void RecordFrameTime(float milliseconds);
    static const std::deque<float>& FrameTimes();
    static void Clear();
};

// Every enabled trigger volume (and, dimmer, every solid one) as wire shapes: spheres as wire
// spheres, boxes as their twelve edges along their own axes.
void SubmitColliderShapes();

}  // namespace eng
