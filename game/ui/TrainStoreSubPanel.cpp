#include "game/ui/TrainStoreSubPanel.h"

#include "engine/scene/FieldVisitor.h"
#include "game/ui/TrainUI.h"

namespace Tovric {

void TrainStoreSubPanel::Init() {
    for (const auto& card : trains) card->Close();
}

void TrainStoreSubPanel::Open() {
    BasePanel::Open();
    for (const auto& card : trains) card->Open();
}

void TrainStoreSubPanel::Close() {
    BasePanel::Close();
    for (const auto& card : trains) card->Close();
}

void TrainStoreSubPanel::ShowTrains() {
    StartRoutine([](TrainStoreSubPanel* page) -> eng::Routine {
        for (size_t i = 0; i < page->trains.size(); ++i) {
            if (i != 0 && i % kCardsPerRow == 0) co_await eng::Seconds{kRowPauseSeconds};
            // The page holds its cards for as long as the routine runs: it stops with the page.
            page->trains[i]->Open();
        }
    }(this));
}

void TrainStoreSubPanel::Visit(eng::FieldVisitor& v) {
    v.Field("panelType", panelType);
    v.Field("trains", trains);
}

}  // namespace Tovric
