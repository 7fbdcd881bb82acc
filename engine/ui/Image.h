#pragma once
// A picture (or a plain colour when it has none) filling its rectangle; mFillAmount shows
// only part of it, as progress bars and countdown rings do.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
    ENG_COMPONENT(Image)
public:
    // Which part a fill amount below 1 keeps: from the left, from the bottom, or clockwise
    // from the top.
    enum class FillMethod { Horizontal, Vertical, Radial };

    const std::string& Picture() const { return mPicture; }
    void SetPicture(std::string path) { mPicture = std::move(path); }
    float FillAmount() const { return mFillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod m) { mFillMethod = m; }

    void Visit(FieldVisitor& v) override;

private:
    std::string mPicture;  // under assets/, e.g. "ui/button.png"; empty: plain colour
    float mFillAmount = 1.0f;
    FillMethod mFillMethod = FillMethod::Horizontal;
};

}  // namespace eng
