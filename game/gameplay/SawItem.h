#pragma once
// One saw of the level's pool: flashes up at a tree for the saw time, then goes back to the
// pool.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class SawItem : public eng::Component {
    ENG_COMPONENT(SawItem)
public:
    bool mIsInUse = false;

    // Shows the saw at `saw` (its world position and angles) for TreeManager's mSawTime.
    void ShowSaw(const eng::Transform& saw);

    void Visit(eng::FieldVisitor& v) override { v.Field("mIsInUse", mIsInUse); }
};

}  // namespace Tovric
