/*
 * Keeps the fill amount within 0..1, whether set by code or loaded.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace eng {

void Image::SetFillAmount(float amount) {
    // Clamp would let NaN through, so it becomes 0 first.
    mFillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("mPicture", mPicture);
    v.Field("mFillAmount", mFillAmount);
    v.Field("mFillMethod", mFillMethod);
    v.Field("mSkin", mSkin);
    // Loading writes the field directly, so the range is applied afterwards.
    if (v.Loading()) SetFillAmount(mFillAmount);
}

}  // namespace eng
