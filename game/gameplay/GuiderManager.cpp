#include "game/gameplay/GuiderManager.h"

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void GuiderManager::Visit(eng::FieldVisitor& v) {
    v.Field("GuideTime", GuideTime);
    v.Field("noOperateTime", noOperateTime);
    v.Field("needListen", needListen);
}

}  // namespace Tovric
