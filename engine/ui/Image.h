#pragma once
// A picture (or a plain colour when it has none) filling its rectangle; mFillAmount shows
// only part of it, as progress bars and countdown rings do. Pictures are PNG, JPEG or SVG
// files under assets/ (SVG is drawn at the size it has on the screen); the skin rounds,
// outlines and shades the box.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Skin.h"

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
    const Skin& GetSkin() const { return mSkin; }
    void SetSkin(const Skin& skin) { mSkin = skin; }

    void Visit(FieldVisitor& v) override;

private:
    std::string mPicture;  // under assets/, e.g. "ui/button.png"; empty: plain colour
    float mFillAmount = 1.0f;
    FillMethod mFillMethod = FillMethod::Horizontal;
    Skin mSkin;
};

}  // namespace eng
