#pragma once
// One key icon of the treasure chest screen: its image and the pictures of an owned and a
// missing key. A plain record kept in the panel's list, not a component.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace Tovric {

struct TreasureKeyUI {
    eng::Ref<eng::Image> image;
    std::string own;     // picture of an owned key
    std::string notOwn;  // picture of a missing key

    void ShowHideSwitch(bool isShow) const;
    void Refresh(bool owned) const;

    void Visit(eng::FieldVisitor& v) {
        v.Field("image", image);
        v.Field("own", own);
        v.Field("notOwn", notOwn);
    }
};

}  // namespace Tovric
