#pragma once
// A text that shrinks its font until the whole text fits its rectangle: with best fit on, it
// tries every size from the largest allowed down and keeps the first at which no character is
// cut off and no word is broken over two lines; when no size keeps the words whole, the first at
// which no character is cut off; when none fits it stays at the smallest, cut off as any text is. With best fit off it
// is drawn at its font size like a plain Text.
#include <string>

#include "engine/ui/Text.h"

namespace Tovric {

class ShrinkText : public eng::Text {
    ENG_COMPONENT(ShrinkText)
public:
    bool mResizeTextForBestFit = false;
    int mResizeTextMinSize = 10;  // canvas units
    int mResizeTextMaxSize = 40;

    // Lines of the text as last laid out.
    int VisibleLines() const { return mVisibleLines; }
    int LaidOutFontSize() const override { return mLaidOutSize > 0 ? mLaidOutSize : FontSize(); }

    // Lays the text out again when the text, the rectangle or the settings changed since the
    // last time; the engine's late update does it before every drawing.
    void Refit();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void LateUpdate() override { Refit(); }

private:
    struct Inputs {
        std::string text;
        float width = -1, height = -1;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false;
        const void* font = nullptr;
    };

    Inputs mLast;
    int mLaidOutSize = 0;
    int mVisibleLines = 0;
};

}  // namespace Tovric
