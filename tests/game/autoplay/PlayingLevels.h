#pragma once
// Fixture of the tests that play real levels from the real start scene: swipes sent through
// the input system as a finger's would be, and a way to put the stage flow on any level.
#include <glm/glm.hpp>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SwipeCode.h"
#include "tests/game/BootedGame.h"

namespace test {

class PlayingLevels : public BootedGame {
protected:
    static Tovric::PlayerController& Controller() {
        Tovric::PlayerController* c = Tovric::PlayerController::mInstance.Get();
        if (!c) throw std::runtime_error("no level is loaded");
        return *c;
    }
    static bool Waiting() {
        Tovric::PlayerController* c = Tovric::PlayerController::mInstance.Get();
        return c && c->mPlayerTrainDelegete && c->mPlayerTrainDelegete->IsWaitingAtJunction();
    }
    // Plays on until the train waits at a junction (at most a minute of play).
    void UntilWaiting() {
        for (int frame = 0; frame < 3600 && !Waiting(); ++frame) Frames(1);
        ASSERT_TRUE(Waiting()) << "the train never stopped at a junction";
    }
    // A swipe from the middle of the screen, played out to the finger's lift.
    void Swipe(int code) {
        const glm::vec2 d = code == Tovric::SwipeCode::Left    ? glm::vec2(-1, 0)
                            : code == Tovric::SwipeCode::Right ? glm::vec2(1, 0)
                            : code == Tovric::SwipeCode::Up    ? glm::vec2(0, 1)
                                                               : glm::vec2(0, -1);
        auto t = std::make_shared<eng::InputTimeline>();
        t->SwipeFromCentre(1, d);
        eng::InputSystem::Current().AddBackend(t);
        Frames(static_cast<int>(t->LastFrame()));
        eng::InputSystem::Current().RemoveBackend(t.get());
    }
    // Leaves the level loaded and lets the stage flow load level `number` of `kind` instead,
    // the way trying a level again does, with the counter for that kind set to `number`.
    void Play(Tovric::BattleStageType kind, int number) {
        Battle().Restart();
        Tovric::GameManager::Require().UnloadBattle([kind, number] {
            Table().mStageType = kind;
            Data().AddData(kind == Tovric::BattleStageType::Gold ? "Battle.mGoldStageNo" : "Battle.mStageNo",
                           std::to_string(number), "");
            Tovric::GameManager::Require().LoadBattleLogic();
        });
        const Tovric::PlayerController* before = Tovric::PlayerController::mInstance.Get();
        for (int frame = 0; frame < 600 && (Tovric::PlayerController::mInstance.Get() == before || !HomeShown());
             ++frame)
            Frames(1);
        ASSERT_TRUE(HomeShown()) << "level " << number << " never showed";
    }
};

}  // namespace test
