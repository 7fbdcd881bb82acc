#pragma once
// One page of the train store: the cards of one kind of offer. Opening the page opens every
// card at once, which is how the shipped pages come into view. ShowTrains opens them row by
// row instead, three at a time, half a second apart, for a page laid out to reveal its cards so;
// started on a page that Open already showed, it would only pop the later rows a second time.
// The draw page has the draw button with its price: it is blocked, greying the price, while the
// gold is short; once every train of the page is owned a line saying so takes its place.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/persistence/TrainCatalog.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class TrainUI;

class TrainStoreSubPanel : public BasePanel {
    ENG_COMPONENT(TrainStoreSubPanel)
public:
    static constexpr int kCardsPerRow = 3;
    static constexpr float kRowPauseSeconds = 0.5f;

    TrainStoreSubPanelType panelType = TrainStoreSubPanelType::GoldRandom;
    std::vector<eng::Ref<TrainUI>> trains;  // in display order
    eng::Ref<eng::Button> drawBtn;          // optional: the draw page's
    eng::Ref<eng::Text> drawPriceText;      // optional: the price on it
    eng::Ref<eng::Text> drawDoneText;       // optional: shown in its place once the page is owned

    void Init() override;
    void Open() override;
    void Close() override;
    void ShowTrains();
    // Each card and the draw button as the save data stands now.
    void Refresh();
    // Pays the price, gives a random train of the page not owned yet and reveals its card.
    void OnClickDraw();
    // The card of a train, or null when the page has none.
    TrainUI* Card(const std::string& trainId) const;

private:
    void RefreshDraw();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
