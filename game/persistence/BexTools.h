#pragma once
// Small static conversions used beside the data tree.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "game/persistence/DataItem.h"

namespace Tovric {

class BexTools {
public:
    // 0 for an absent item, else the ceiling of its value read as a decimal number (2.1 -> 3,
    // -2.5 -> -2); a value that is not a number throws std::invalid_argument.
    static int GetIntValue(const DataItem* dataItem);
    static int GetIntValue(const DataItemPtr& dataItem) { return GetIntValue(dataItem.get()); }
    static float GetFloatValue(const DataItem* dataItem);
    static float GetFloatValue(const DataItemPtr& dataItem) { return GetFloatValue(dataItem.get()); }
    static std::optional<std::string> GetStringValue(const DataItem* dataItem);
    static std::optional<std::string> GetStringValue(const DataItemPtr& dataItem) {
        return GetStringValue(dataItem.get());
    }

    // Completes the designed interface; nothing in the game calls it.
    static bool ToBool(int intValue) { return intValue != 0; }
    static int ToInt(bool boolValue) { return boolValue ? 1 : 0; }

    // Completes the designed interface; nothing in the game calls it.
    // The mask with only layer `layerMask`'s bit set; layers are 0..31.
    static int GetLayerMaskValue(int layerMask);
    // Completes the designed interface; nothing in the game calls it.
    // True when `rangeBounds` holds the centre of `boxBounds`, otherwise whether they overlap.
    static bool IsBoxContains(const eng::Bounds& rangeBounds, const eng::Bounds& boxBounds);

    // Both ends included.
    template <class T>
    static bool Between(const T& i, const T& start, const T& end) {
        return !(i < start) && !(end < i);
    }

    // Completes the designed interface; nothing in the game calls it.
    // The T on `go`, added when it has none; passed through `initAction` when one is given.
    template <class T>
    static T* GetOrCreate(eng::SceneObject* go, const std::function<T*(T*)>& initAction = nullptr) {
        T* component = go->GetComponent<T>();
        if (!component) component = go->AddComponent<T>();
        return initAction ? initAction(component) : component;
    }
};

}  // namespace Tovric
