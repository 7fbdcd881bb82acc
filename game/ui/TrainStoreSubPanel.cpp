/*
 * Drives one store page, passing opening, closing and refreshing on to its cards. A draw goes
 * through TrainStore first; the store's gold line and the draw button are then renewed, and the
 * won card plays its reveal.
 */
#include "game/ui/TrainStoreSubPanel.h"

#include "engine/scene/FieldVisitor.h"
#include "game/store/TrainStore.h"
#include "game/ui/MainUI.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TrainUI.h"

namespace Tovric {

void TrainStoreSubPanel::Init() {
    for (const auto& card : trains) card->Close();
    if (drawBtn) drawBtn->OnClick().AddListener([this] { OnClickDraw(); });
}

void TrainStoreSubPanel::Open() {
    BasePanel::Open();
    for (const auto& card : trains) card->Open();
    Refresh();
}

void TrainStoreSubPanel::Refresh() {
    for (const auto& card : trains) card->Refresh();
    if (drawPriceText) drawPriceText->SetText(std::to_string(TrainStore::DrawPrice()));
    RefreshDraw();
}

void TrainStoreSubPanel::RefreshDraw() {
    // Counts only trains of this page's type, so other pages' missing trains don't keep the button
    // up.
    const bool left = !TrainStore::NotOwned(panelType).empty();
    if (drawBtn) {
        drawBtn->GetObject()->SetActive(left);
        // A blocked button greys all it holds, the price with it.
        drawBtn->SetInteractable(TrainStore::CanDraw());
    }
    if (drawDoneText) drawDoneText->GetObject()->SetActive(!left);
}

void TrainStoreSubPanel::OnClickDraw() {
    PlayClickSound();
    const TrainInfo* train = TrainStore::Draw();
    // No train came of the draw, so neither the gold nor a card is touched.
    if (!train) return;
    if (MainUI* ui = MainUI::instance())
        if (ui->trainStorePanel) ui->trainStorePanel->RefreshGold();
    // Not the full Refresh: that would put the owned picture on the won card before Reveal has
    // turned it.
    RefreshDraw();
    if (TrainUI* card = Card(train->id)) card->Reveal();
}

TrainUI* TrainStoreSubPanel::Card(const std::string& trainId) const {
    for (const auto& card : trains)
        if (card && card->trainId == trainId) return card.Get();
    return nullptr;
}

void TrainStoreSubPanel::Close() {
    BasePanel::Close();
    for (const auto& card : trains) card->Close();
}

void TrainStoreSubPanel::ShowTrains() {
    // The page is passed as an argument, not captured: a coroutine keeps its parameters, while
    // captures would go with the temporary lambda at the first pause.
    StartRoutine([](TrainStoreSubPanel* page) -> eng::Routine {
        for (size_t i = 0; i < page->trains.size(); ++i) {
            // Cards 0 to 2 open at once, and the pause comes before cards 3, 6 and so on.
            if (i != 0 && i % kCardsPerRow == 0) co_await eng::Seconds{kRowPauseSeconds};
            // The page holds its cards for as long as the routine runs: it stops with the page.
            page->trains[i]->Open();
        }
    }(this));
}

void TrainStoreSubPanel::Visit(eng::FieldVisitor& v) {
    v.Field("panelType", panelType);
    v.Field("trains", trains);
    v.Field("drawBtn", drawBtn);
    v.Field("drawPriceText", drawPriceText);
    v.Field("drawDoneText", drawDoneText);
}

}  // namespace Tovric
