/*
 * Reads data items as numbers or text and offers a layer mask and a box test. Both number readers
 * share one decimal parser and differ only in how they narrow its result.
 */
#include "game/persistence/BexTools.h"

#include <stdexcept>

#include "game/persistence/NumberText.h"

namespace Tovric {

int BexTools::GetIntValue(const DataItem* dataItem) {
    if (!dataItem) return 0;
    return NumberText::Ceiling(NumberText::ParseDecimal(dataItem->mValue));
}

float BexTools::GetFloatValue(const DataItem* dataItem) {
    if (!dataItem) return 0.0f;
    return static_cast<float>(NumberText::ParseDecimal(dataItem->mValue));
}

std::optional<std::string> BexTools::GetStringValue(const DataItem* dataItem) {
    // No value sets an absent item apart from one that holds empty text.
    if (!dataItem) return std::nullopt;
    return dataItem->mValue;
}

int BexTools::GetLayerMaskValue(int layerMask) {
    if (layerMask < 0 || layerMask > 31)
        throw std::out_of_range("layer " + std::to_string(layerMask) + " is outside 0..31");
    // The shift is unsigned so that layer 31 can reach the top bit; layer 3 gives 8.
    return static_cast<int>(1u << layerMask);
}

bool BexTools::IsBoxContains(const eng::Bounds& rangeBounds, const eng::Bounds& boxBounds) {
    return rangeBounds.Contains(boxBounds.center) || rangeBounds.Intersects(boxBounds);
}

}  // namespace Tovric
