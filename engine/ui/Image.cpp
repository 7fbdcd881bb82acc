#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Assets.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

void Image::SetFillAmount(float amount) {
    // Clamp would let NaN through, so it becomes 0 first.
    mFillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("mPicture", mPicture);
    // A picture is an asset like any other: a scene (a bundled one too) names files of the
    // game only, never one elsewhere on the device.
    if (v.Loading() && !mPicture.empty()) {
        try {
            Assets::CheckInside(mPicture);
        } catch (const std::runtime_error& e) {
            throw std::invalid_argument(std::string("field 'mPicture': ") + e.what());
        }
    }
    v.Field("mFillAmount", mFillAmount);
    v.Field("mFillMethod", mFillMethod);
    v.Field("mSkin", mSkin);
    if (v.Loading()) SetFillAmount(mFillAmount);
}

}  // namespace eng
