/*
 * Turns UTF-8 text into positioned glyph rectangles in two stages. The text is first decoded and
 * split into lines, each with its measured width; then every line is aligned in the box and its
 * glyphs are placed by a moving pen. Both stages apply the same kerning and tab rule, so the
 * measured widths agree with where the pen ends up.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace eng {

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// A tab counts as four spaces. A previous character of 0 marks the start of a line, where there is
// nothing to kern against.
float Advance(Font& font, char32_t c, char32_t previous, int px) {
    const float kern = previous ? font.Kerning(previous, c, px) : 0.0f;
    return kern + font.GetGlyph(c == '\t' ? U' ' : c, px).advance * (c == '\t' ? 4.0f : 1.0f);
}

float Width(Font& font, const std::u32string& s, int px) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t c : s) {
        w += Advance(font, c, prev, px);
        prev = c;
    }
    return w;
}

std::u32string TrimEnd(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

// Also counts the words it had to cut in two because they alone were wider than the line.
std::vector<Line> SplitLines(Font& font, const std::u32string& text, float maxWidth, const TextStyle& style,
                             int& brokenWords) {
    std::vector<Line> lines;
    std::u32string current;
    // Trailing spaces go before measuring, so they do not push centred or end-aligned text
    // sideways.
    auto flush = [&](std::u32string s) {
        s = TrimEnd(std::move(s));
        lines.push_back({s, Width(font, s, style.pixelHeight)});
    };
    for (char32_t c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            flush(std::move(current));
            current.clear();
            continue;
        }
        if (c < 0x20 && c != '\t') continue;
        current.push_back(c);
        // A line of one character is never split, so a box narrower than a single glyph still gets
        // one character per line.
        if (!style.wrap || maxWidth <= 0 || current.size() < 2) continue;
        if (Width(font, TrimEnd(current), style.pixelHeight) <= maxWidth) continue;
        // Break after the last space, or before the last character that may start a line.
        size_t cut = 0;
        // Scans backwards for the latest break. If "ab cd" overflows at the d, i = 3 finds the
        // space before it: "ab" is flushed and "cd" starts the next line.
        for (size_t i = current.size() - 1; i > 0; --i) {
            if (current[i - 1] == U' ' || BreaksAnywhere(current[i]) || BreaksAnywhere(current[i - 1])) {
                cut = i;
                break;
            }
        }
        // With no break to use, everything but the character that overflowed stays on this line.
        if (cut == 0) {
            cut = current.size() - 1;
            ++brokenWords;
        }
        flush(current.substr(0, cut));
        current.erase(0, cut);
        while (!current.empty() && current.front() == U' ') current.erase(0, 1);
    }
    // The last line is flushed even when empty, so empty text counts as one line and a final
    // newline adds a blank one.
    flush(std::move(current));
    return lines;
}

// The offset turns negative when the content is larger than the space: centring 140 in 100 gives
// -20, overflowing equally on both sides.
float Align(TextAlign a, float space, float used) {
    switch (a) {
        case TextAlign::Center:
            return (space - used) * 0.5f;
        case TextAlign::End:
            return space - used;
        case TextAlign::Start:
            break;
    }
    return 0;
}

}  // namespace

bool TextLayout::FitsIn(float boxWidth, float boxHeight) const {
    // A hair of slack: a line exactly as wide as its box must not fail on rounding.
    constexpr float kSlack = 0.01f;
    return width <= boxWidth + kSlack && height <= boxHeight + kSlack;
}

TextLayout LayoutText(Font& font, std::string_view utf8, const TextBox& box, const TextStyle& style) {
    TextLayout out;
    const int px = std::max(1, style.pixelHeight);
    const std::vector<Line> lines = SplitLines(font, DecodeUtf8(utf8), box.width, style, out.brokenWords);
    const float lineHeight = font.LineHeight(px) * style.lineSpacing;
    out.lines = static_cast<int>(lines.size());
    out.height = lineHeight * static_cast<float>(lines.size());
    // Glyph offsets are relative to the baseline, so the first one lies an ascent below the top of
    // the aligned block.
    float baseline = box.y + Align(style.vertical, box.height, out.height) + font.Ascent(px);
    for (const Line& line : lines) {
        out.width = std::max(out.width, line.width);
        float pen = box.x + Align(style.horizontal, box.width, line.width);
        char32_t prev = 0;
        for (char32_t c : line.text) {
            if (prev) pen += font.Kerning(prev, c, px);
            const Glyph& g = font.GetGlyph(c == '\t' ? U' ' : c, px);
            // A glyph without a bitmap adds no rectangle but still moves the pen.
            if (g.rect.width > 0) {
                const float x0 = pen + g.offsetX, y0 = baseline + g.offsetY;
                out.glyphs.push_back(
                    {x0, y0, x0 + static_cast<float>(g.rect.width), y0 + static_cast<float>(g.rect.height), g.rect});
            }
            pen += g.advance * (c == '\t' ? 4.0f : 1.0f);
            prev = c;
        }
        baseline += lineHeight;
    }
    return out;
}

}  // namespace eng
