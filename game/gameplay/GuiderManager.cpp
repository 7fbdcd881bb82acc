#include "game/gameplay/GuiderManager.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void GuiderManager::OperateActing() {
    noOperateTime = 0;
    needListen = false;
    if (MainUI::instanceExists()) MainUI::instance()->guiderPanel->Close();
}

void GuiderManager::Visit(eng::FieldVisitor& v) {
    v.Field("GuideTime", GuideTime);
    v.Field("noOperateTime", noOperateTime);
    v.Field("needListen", needListen);
}

void GuiderManager::Update() {
    if (!needListen) return;
    noOperateTime += eng::Time::DeltaTime();
}

}  // namespace Tovric
