#pragma once
// The train store: a catalogue of train cards on pages that a pager snaps through one at a
// time. Only the page in view is open. It shows the player's gold, which train each card is
// (owned or still missing) and which one runs on the track; the draw page sells trains. While
// it is open the in-level progress displays are hidden; closing it puts the chosen train on
// the track waiting under the home screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class TrainStoreSubPanel;

class TrainStorePanel : public BasePanel {
    ENG_COMPONENT(TrainStorePanel)
public:
    eng::Ref<eng::Button> backToHomeBtn;
    eng::Ref<eng::Text> goldText;
    eng::Ref<eng::Text> allUnlockedText;  // shown once every train is the player's
    // Optional: the hint to swipe through the pages. The notice above takes its place, since
    // there is nothing more to find.
    eng::Ref<eng::Text> swipeHintText;
    eng::Ref<eng::ScrollSnap> scrollSnap;
    std::vector<eng::Ref<TrainStoreSubPanel>> subPanls;  // in pager order

    void Init() override;
    void Open() override;
    void Close() override;
    // The gold, and exactly the page at the pager's target open.
    void Refresh();
    void OnPanelChange();
    void RefreshGold();
    // Every page's cards, after the choice of train changed.
    void RefreshCards();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
