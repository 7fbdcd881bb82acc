#pragma once
// The state of the level being played: whether the run is on, the score so far, and the record
// the result panel shows when the run ends in a win or a crash.
#include <memory>

#include "game/shell/Singleton.h"
#include "game/stage/BattleResult.h"

namespace Tovric {

class BattleManager : public Singleton<BattleManager> {
    ENG_COMPONENT(BattleManager)
public:
    bool isGaming = false;
    std::shared_ptr<BattleResult> battleResult = std::make_shared<BattleResult>();
    bool mIsGameOver = false;

    bool IsGaming() const { return isGaming; }
    void SetIsGaming(bool value) {
        if (isGaming != value) isGaming = value;
    }

    // The start button (or the first swipe) starts the run.
    void OnBattleStart();
    void AddScore(int addScore);
    int GetCurrentScore() const { return battleResult->GetTotalScore(); }
    // The score as a fraction of the pass score; above 1 when more than needed was collected.
    float GetCurrentRate() const;
    // One wagon per mScoreNodeRate points of the running score (the settled score shows none).
    int GetTrainBodyCount() const;
    bool IsWin() const;
    // The train has crashed and the run has not gone on (by a continue or a new run) since.
    bool IsCrashed() const { return mIsGameOver && !isGaming; }
    void Fail();
    void WinAnimationFinish();
    // Settles the record and has the panel for the result and the stage kind opened.
    void OnGetResult(BattleResultType result);
    // Has the progress displays show the score again.
    void Refresh();
    void Restart() { battleResult = std::make_shared<BattleResult>(); }

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
