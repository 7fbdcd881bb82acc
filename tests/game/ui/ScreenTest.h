#pragma once
// What the screen tests share on top of the booted game: a tap as the event system delivers it,
// a result panel opened on its own over the level with an empty run behind it, and the ad
// network's stand-in serving videos.
#include <chrono>
#include <memory>
#include <thread>

#include "engine/base/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "game/services/AdManager.h"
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
    // Before Boot: the ad network's stand-in serves every video asked for, loaded in a tenth of
    // a second and running `seconds`.
    static void ServeVideos(double seconds) {
        eng::Settings::Set("network_reachable", true);
        eng::Settings::Set("ads_fill", "fill");
        eng::Settings::Set("ads_load_seconds", 0.1);
        eng::Settings::Set("ads_video_seconds", seconds);
    }
    // Frames until a unit of `purpose` holds a loaded video (it loads on the network's thread).
    void UntilVideoLoaded(Tovric::AdManager::AdPurpose purpose) {
        for (int frame = 0; frame < 2000 && !Tovric::AdManager::Require().IsVideoLoaded(purpose); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Tovric::AdManager::Require().IsVideoLoaded(purpose)) << "the video never loaded";
    }
};

}  // namespace test
