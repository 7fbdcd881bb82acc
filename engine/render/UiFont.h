#pragma once
// The font that UI text is drawn with, shared by the renderer and by widgets that need to know
// how their text lays out before it is drawn (a text that shrinks to fit). Fonts are read on
// the processor only, so the layout works the same in headless runs, where nothing is drawn.
#include <string>
#include <vector>

namespace eng {

class Font;

class UiFont {
public:
    // The settings "ui_font" and "ui_font_fallback": paths relative to assets/ or absolute.
    static std::vector<std::string> Files();
    // The font for the files the settings name now, read on first use; null (logged once per
    // file list) when the first file cannot be read. The renderer draws with it.
    static Font* Shared();
    // The same faces for measuring only: it keeps no glyph pictures, so laying text out at many
    // sizes (as a shrinking text does) never crowds the drawn glyphs out of the shared atlas.
    static Font* Measuring();
};

}  // namespace eng
