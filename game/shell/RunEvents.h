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

// A result panel has opened. Until the home screen is back (RunReady), what the player swipes
// is meant for that screen (or the treasure chest it leads to), not for the level.
struct RunResultShown {
    bool won = false;
};

// The home screen is over the level (a level is in, or a continue has been paid for): the
// level takes the player's swipes again.
struct RunReady {};

// A rewarded video has paid for a continue: the controller puts the train back as it was at
// the crash, waiting for the player's next move. Raised after RunReady.
struct RunContinued {};

// A swipe on the home screen asks for the run to start, exactly as a tap on the start button.
struct RunStartAsked {};

// The idle hint is to open (every frame the player stays idle past the hint's time during a
// run) or to close (the player acted, or the run ended).
struct GuideHintChanged {
    bool open = false;
};

// The scene flow's moments, asked for by the screens and carried out by the game manager.

// The main UI scene has started: the loading scene goes and the first level comes in.
struct MainUIStarted {};

// The player leaves the level from its result: it is unloaded, and the same level loaded again
// (`again`, a retry) or the next one, whose kind the stage table decides afresh.
struct LevelLeft {
    bool again = false;
};

}  // namespace Tovric
