#pragma once
// The moments of a run, raised on the game's event bus (EventManager::Raise) by the one who
// makes them happen, mostly the run state (BattleManager), and heard by the screens, the
// controller and the hint (EventManager::Listen). They carry plain values only, so that every
// folder of the game may hear them.
//
// Where the order of two reactions matters, the raiser does the first itself before raising:
// listeners of one moment must not depend on each other's order.
namespace Tovric {

// Play is on: the start button, or the first swipe that presses it, or the same after a
// continue. Raised after the level's "start" report and with BattleManager::isGaming set.
struct RunStarted {
    int stageNo = 0;  // the stage table's counter, as reported
};

// The progress displays are to show the run's score again: every frame of play, and when a
// continued run goes back to the home screen's in-game mode.
struct RunProgressChanged {};

// The train ran into itself (or a linked car into another): the run is lost. Raised after
// BattleManager::mIsGameOver is set and "失败" is logged, before the result.
struct RunCrashed {};

// The run has ended and its record is settled (BattleManager::isGaming is off): the result is
// to be shown, a win's panel chosen by the stage kind.
struct RunResultReached {
    bool won = false;
};

}  // namespace Tovric
