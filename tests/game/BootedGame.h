#pragma once
// Fixture of the tests that need the whole game: the real start scene run from an empty data
// folder until the first level shows under the home screen.
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Tree.h"
#include "game/persistence/DataManager.h"
#include "game/shell/LoadingPanel.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/BattleProgressPanel.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TreasureChestPanel.h"
#include "tests/support/game/GameTest.h"

namespace test {

class BootedGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // No ad network: a video asked for fails inside the request, as without a connection.
        eng::Settings::Set("network_reachable", false);
        // Play-log records go to a closed local port: refused at once, where a host name that
        // never resolves would keep the engine's shutdown waiting for its lookup.
        eng::Settings::Set("playlog_url", "http://127.0.0.1:9/h5/send");
    }

    // Runs the start-up until the home screen shows over a loaded level.
    void Boot() {
        eng::SceneManager::LoadScene("Start");
        for (int frame = 0; frame < 600 && !HomeShown(); ++frame) Frames(1);
        ASSERT_TRUE(HomeShown()) << "the home screen never showed";
    }
    bool HomeShown() const {
        return Tovric::MainUI::instanceExists() && Tovric::MainUI::instance()->homePanel &&
               Tovric::MainUI::instance()->homePanel->GetObject()->ActiveInHierarchy() &&
               !Tovric::LoadingPanel::instance()->GetObject()->ActiveSelf();
    }
    // Frames until the next level is in (the overlay goes off again).
    void UntilLevelLoaded() {
        for (int frame = 0; frame < 600 && Overlay().GetObject()->ActiveSelf(); ++frame) Frames(1);
        ASSERT_FALSE(Overlay().GetObject()->ActiveSelf()) << "the level never finished loading";
    }
    // For tests about the screens rather than the level: the level's train stands still, its
    // pickups are taken away and the run's record starts afresh, so that nothing the train
    // meets adds to the score behind the test's back.
    void HoldLevel() {
        if (Tovric::PlayerController* controller = Tovric::PlayerController::mInstance.Get()) controller->StopTrain();
        for (auto* tree : engine->FindObjectsOfType<Tovric::Tree>()) tree->GetObject()->SetActive(false);
        for (auto* gold : engine->FindObjectsOfType<Tovric::Gold>()) gold->GetObject()->SetActive(false);
        Battle().Restart();
    }
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

    static Tovric::MainUI& Ui() { return Tovric::MainUI::Require(); }
    static Tovric::BattleManager& Battle() { return Tovric::BattleManager::Require(); }
    static Tovric::BattleTable& Table() { return Tovric::BattleTable::Require(); }
    static Tovric::DataManager& Data() { return Tovric::DataManager::Require(); }
    static Tovric::LoadingPanel& Overlay() { return Tovric::LoadingPanel::Require(); }
    static bool Shown(const eng::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const eng::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const eng::Ref<T>& c) {
        return Shown(c.Get());
    }
    static bool Logged(const std::string& fragment) { return eng::Log::Contains(fragment); }
};

}  // namespace test
