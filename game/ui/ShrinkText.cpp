#include "game/ui/ShrinkText.h"

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiFont.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Tovric {

void ShrinkText::Refit() {
    eng::Font* font = eng::UiFont::Measuring();
    if (!font) return;
    const glm::vec2 size = Rect()->Size();
    // Asked before every drawing and nearly always unchanged: compared in place, the text is
    // copied only when something did change.
    const Inputs& last = mLast;
    if (last.text == GetText() && last.width == size.x && last.height == size.y && last.fontSize == FontSize() &&
        last.minSize == mResizeTextMinSize && last.maxSize == mResizeTextMaxSize &&
        last.bestFit == mResizeTextForBestFit && last.font == font)
        return;
    mLast = Inputs{GetText(), size.x, size.y, FontSize(), mResizeTextMinSize, mResizeTextMaxSize, mResizeTextForBestFit,
                   font};

    // Laid out in canvas units, as the text is drawn before the canvas scales it; wrapping as
    // the drawing does.
    const eng::TextBox box{0, 0, size.x, size.y};
    eng::TextStyle style;
    style.wrap = true;
    auto layoutAt = [&](int px) {
        style.pixelHeight = px;
        return eng::LayoutText(*font, GetText(), box, style);
    };
    if (!mResizeTextForBestFit) {
        mLaidOutSize = FontSize();
        mVisibleLines = layoutAt(mLaidOutSize).lines;
        return;
    }
    if (mResizeTextMaxSize < mResizeTextMinSize) return;  // no size to try: keep the last layout
    // First the sizes at which wrapping keeps every word whole: a number or a name cut over two
    // lines ("999999" over "9") reads as two values. Only when no size does that may a word break.
    for (const bool wholeWords : {true, false}) {
        for (int px = mResizeTextMaxSize; px >= mResizeTextMinSize; --px) {
            const eng::TextLayout layout = layoutAt(px);
            mLaidOutSize = px;
            mVisibleLines = layout.lines;
            if (layout.FitsIn(size.x, size.y) && (!wholeWords || layout.brokenWords == 0)) return;
        }
    }
}

void ShrinkText::Visit(eng::FieldVisitor& v) {
    eng::Text::Visit(v);
    v.Field("mResizeTextForBestFit", mResizeTextForBestFit);
    v.Field("mResizeTextMinSize", mResizeTextMinSize);
    v.Field("mResizeTextMaxSize", mResizeTextMaxSize);
}

}  // namespace Tovric
