#pragma once
// The home screen of a gold stage says what the level is. The gold stage's progress display
// opens only once its run starts, so before the start nothing but the coins on the track told a
// bonus level from the next normal one; this badge stands where that display will be, from the
// level's home screen until its run starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovric {

class GoldStageBadge : public eng::Component {
    ENG_COMPONENT(GoldStageBadge)
public:
    eng::Ref<eng::SceneObject> mBadge;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void LateUpdate() override;
};

}  // namespace Tovric
