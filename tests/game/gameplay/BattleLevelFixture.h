#pragma once
// The small level of LevelFixture with the managers a run needs around it: the data tree with
// its first-run groups, the stage table, the battle manager, the guide and a UI root holding the
// guide overlay and a start button. The UI root is never started (it would hand over from the loading scene);
// only its panels are used.
#include "engine/ui/Button.h"
#include "game/gameplay/GuiderManager.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/FirstRunData.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/BasePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace test {

class BattleLevelTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The data as a first run leaves it: the win pays its key into the money group.
        auto* data = engine->CreateObject("DataManager")->AddComponent<Tovric::DataManager>();
        for (const auto& group : Tovric::SavedValues::Groups()) Tovric::FirstRunData::Prepare(*data, group);
        table = engine->CreateObject("BattleTable")->AddComponent<Tovric::BattleTable>();
        table->mStageType = Tovric::BattleStageType::Stage;
        battle = engine->CreateObject("BattleManager")->AddComponent<Tovric::BattleManager>();
        guide = engine->CreateObject("GuiderManager")->AddComponent<Tovric::GuiderManager>();

        eng::SceneObject* uiRoot = engine->CreateObject("MainUI");
        ui = uiRoot->AddComponent<Tovric::MainUI>();
        ui->SetEnabled(false);
        eng::SceneObject* hint = engine->CreateObject("Guide", uiRoot);
        hint->SetActive(false);
        ui->guiderPanel = hint->AddComponent<Tovric::BasePanel>();
        // A home panel that never wakes, so its own handlers stay out: the test listens to the
        // start button itself.
        eng::SceneObject* home = engine->CreateObject("Home", uiRoot);
        home->SetActive(false);
        ui->homePanel = home->AddComponent<Tovric::HomePanel>();
        ui->homePanel->startBtn = engine->CreateObject("Start", uiRoot)->AddComponent<eng::Button>();
        ui->homePanel->startBtn->OnClick().AddListener([this] {
            ++startClicks;
            battle->isGaming = true;
        });
    }
    bool HintShown() const { return ui->guiderPanel->GetObject()->ActiveSelf(); }

    Tovric::BattleTable* table = nullptr;
    Tovric::BattleManager* battle = nullptr;
    Tovric::GuiderManager* guide = nullptr;
    Tovric::MainUI* ui = nullptr;
    int startClicks = 0;
};

}  // namespace test
