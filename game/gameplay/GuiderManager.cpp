#include "game/gameplay/GuiderManager.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/RunPause.h"
#include "game/persistence/ConfigManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/RunEvents.h"
#include "game/shell/StringManager.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void GuiderManager::Visit(eng::FieldVisitor& v) {
    v.Field("GuideTime", GuideTime);
    v.Field("noOperateTime", noOperateTime);
    v.Field("needListen", needListen);
}

void GuiderManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    // A run that starts is watched for idleness; a result ends the watch and closes the hint.
    EventManager::Listen<RunStarted>(this, [this](const RunStarted&) { needListen = true; });
    EventManager::Listen<RunResultReached>(this, [this](const RunResultReached&) { OperateActing(); });
    mTuning.Start([this](const ConfigManager& config) {
        if (auto seconds = config.CommonValue(StringManager::GuideAnimation)) GuideTime = static_cast<float>(*seconds);
    });
}

void GuiderManager::OperateActing() {
    noOperateTime = 0;
    needListen = false;
    EventManager::Raise(GuideHintChanged{false});
}

void GuiderManager::Update() {
    const BattleManager* battle = BattleManager::instance();
    // A held run is not an idle player.
    if (!battle || !battle->isGaming || !needListen || RunPause::IsPaused()) return;
    noOperateTime += eng::Time::DeltaTime();
    // Opened again every frame while idle; opening an open panel changes nothing.
    if (noOperateTime >= GuideTime) EventManager::Raise(GuideHintChanged{true});
}

}  // namespace Tovric
