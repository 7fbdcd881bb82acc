#pragma once
// Draws the debug view's panel in the UI pass: the frame-time graph (a bar a frame; green up to
// one 60 Hz frame, yellow up to two, red beyond, with a mark at 16.7 ms) over the overlay's lines.
#include <deque>
#include <string>
#include <vector>

namespace eng {

class Font;
class UiPass;

void DrawDebugPanel(UiPass& ui, Font& font, const std::vector<std::string>& lines, const std::deque<float>& frameTimes);

}  // namespace eng
