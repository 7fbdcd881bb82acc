#pragma once
// What the screen tests share on top of the booted game: a tap as the event system delivers it,
// and a result panel opened on its own over the level with an empty run behind it.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "tests/game/BootedGame.h"

namespace test {

class ScreenTest : public BootedGame {
protected:
    // A tap on a button, as the event system delivers it.
    static void Tap(const eng::Ref<eng::Button>& button) {
        eng::PointerEventData data;
        button->OnPointerClick(data);
    }
    // Every other panel closed, and a second for the panel's appear motion to end.
    void OpenResult(Tovric::BattleResultPanel& panel) {
        Ui().Close();
        panel.result = std::make_shared<Tovric::BattleResult>();
        panel.Open();
        Seconds(1);
    }
};

}  // namespace test
