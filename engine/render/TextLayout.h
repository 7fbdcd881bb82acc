#pragma once
// Places the glyphs of a UTF-8 string in a box: lines split at "\n" and, when wrapping, at
// spaces (or between any two Chinese or Japanese characters) where a line would overflow;
// then aligned horizontally and vertically. Coordinates are pixels, y pointing down.
#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace eng {

enum class TextAlign { Start, Center, End };

struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextStyle {
    int pixelHeight = 32;
    TextAlign horizontal = TextAlign::Start;
    TextAlign vertical = TextAlign::Start;
    bool wrap = false;
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    float x0, y0, x1, y1;  // screen rectangle
    AtlasRect rect;        // where its bitmap is in the font's atlas
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
    int lines = 0;
    int brokenWords = 0;  // words cut over two lines, wrapping, because alone they overflow a line

    // Whether every line lies wholly inside a box of this size, so no character is cut off.
    bool FitsIn(float boxWidth, float boxHeight) const;
};

TextLayout LayoutText(Font& font, std::string_view utf8, const TextBox& box, const TextStyle& style);

}  // namespace eng
