/*
 * Lays out and draws the debug panel in one pass from top left: the graph first, the text lines
 * below it. The text is measured before anything is drawn, because the background must be as wide
 * as the widest line.
 */
#include "engine/render/DebugPanel.h"

#include <algorithm>

#include "engine/render/TextLayout.h"
#include "engine/render/UiPass.h"

namespace eng {

namespace {
constexpr float kMargin = 8, kPadding = 6, kBarWidth = 2, kGraphHeight = 48, kLineHeight = 17;
constexpr int kTextPixels = 14;
constexpr float kFrameMs = 1000.0f / 60.0f;
// The graph's full height: two 60 Hz frames.
constexpr float kGraphMs = 2 * kFrameMs;
}  // namespace

void DrawDebugPanel(UiPass& ui, Font& font, const std::vector<std::string>& lines,
                    const std::deque<float>& frameTimes) {
    const float graphWidth = kBarWidth * 120;
    float textWidth = graphWidth;
    std::vector<TextLayout> layouts;
    TextStyle style;
    style.pixelHeight = kTextPixels;
    float y = kMargin + kPadding + kGraphHeight + kPadding;
    for (const std::string& line : lines) {
        layouts.push_back(LayoutText(font, line, {kMargin + kPadding, y, 1000, kLineHeight}, style));
        textWidth = std::max(textWidth, layouts.back().width);
        y += kLineHeight;
    }
    const float width = textWidth + 2 * kPadding;
    // Submitted ahead of the bars and text that sit on it.
    ui.Quad({kMargin, kMargin, width, y - kMargin + kPadding}, {0.05f, 0.05f, 0.1f, 0.72f});

    const float graphBottom = kMargin + kPadding + kGraphHeight;
    // Bars end at the graph's right edge, so a short history leaves the gap on the left: 30 frames
    // start at 8 + 6 + 240 - 60 = 194 and end at 254.
    float x = kMargin + kPadding + graphWidth - kBarWidth * static_cast<float>(frameTimes.size());
    for (float ms : frameTimes) {
        // Slow frames are capped at full height: 16.7 ms gives 24 pixels, 50 ms gives 48.
        const float h = std::min(ms, kGraphMs) / kGraphMs * kGraphHeight;
        // The 5% of slack keeps frames up to 17.5 ms green despite timer jitter.
        const glm::vec4 color = ms <= kFrameMs * 1.05f   ? glm::vec4(0.3f, 0.9f, 0.4f, 1)
                                : ms <= kFrameMs * 2.05f ? glm::vec4(1.0f, 0.85f, 0.2f, 1)
                                                         : glm::vec4(1.0f, 0.3f, 0.25f, 1);
        ui.Quad({x, graphBottom - h, kBarWidth - 0.5f, h}, color);
        x += kBarWidth;
    }
    const float mark = graphBottom - kFrameMs / kGraphMs * kGraphHeight;
    ui.Quad({kMargin + kPadding, mark, graphWidth, 1}, {1, 1, 1, 0.45f});

    for (const TextLayout& layout : layouts) ui.Text(font, layout, {1, 1, 1, 1});
}

}  // namespace eng
