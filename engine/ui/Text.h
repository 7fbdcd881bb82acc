#pragma once
// A line or block of UTF-8 text drawn inside its rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
    ENG_COMPONENT(Text)
public:
    // Where the text sits in its rectangle.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size; }
    // The size the text is drawn at; a widget that fits its text to its rectangle picks its own.
    virtual int LaidOutFontSize() const { return mFontSize; }
    Alignment GetAlignment() const { return mAlignment; }
    void SetAlignment(Alignment a) { mAlignment = a; }
    // A dark copy a little below and to the right, so light text stays readable over the
    // bright level under it.
    bool Shadow() const { return mShadow; }
    void SetShadow(bool on) { mShadow = on; }

    void Visit(FieldVisitor& v) override;

private:
    std::string mText;
    int mFontSize = 40;  // canvas units
    Alignment mAlignment = Alignment::UpperLeft;
    bool mShadow = false;
};

}  // namespace eng
