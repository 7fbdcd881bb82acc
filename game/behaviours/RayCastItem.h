#pragma once
// A 3D object that can be tapped (it needs a collider): RayCastChecker calls OnClick, which
// raises mOnClickAction with mItemName.
#include <string>

#include "engine/core/Component.h"
#include "game/behaviours/RayCastItemCallBack.h"

namespace Tovric {

class RayCastItem : public eng::Component {
    ENG_COMPONENT(RayCastItem)
public:
    std::string mItemName;
    RayCastItemCallBack mOnClickAction;

    void OnClick() { mOnClickAction.Invoke(mItemName); }

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
