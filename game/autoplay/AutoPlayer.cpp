#include "game/autoplay/AutoPlayer.h"

#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SwipeCode.h"

namespace Tovric {

AutoPlayer& AutoPlayer::Attach(int levels) {
    AutoPlayer& p = eng::Engine::Current().GetSystem<AutoPlayer>();
    p.mLevels = levels;
    return p;
}

void AutoPlayer::OnEndOfFrame() {
    mGestures.Tidy();
    if (mGestures.Busy()) return;
    Drive();
}

void AutoPlayer::Drive() {
    PlayerController* controller = PlayerController::mInstance.Get();
    if (!controller) return;
    if (!mDriver || !mDriver->Drives(controller)) mDriver = std::make_unique<AutoDriver>(*controller);
    const int swipe = mDriver->SwipeToSend();
    if (swipe != SwipeCode::None) mGestures.Swipe(swipe);
}

}  // namespace Tovric
