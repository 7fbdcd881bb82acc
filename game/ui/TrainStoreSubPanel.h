#pragma once
// One page of the train store: the cards of one kind of offer. Opening the page opens every
// card at once, which is how the shipped pages come into view. ShowTrains opens them row by
// row instead, three at a time, half a second apart, for a page laid out to reveal its cards so;
// started on a page that Open already showed, it would only pop the later rows a second time.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class TrainUI;

enum class TrainStoreSubPanelType : int32_t { GoldRandom = 0, GoldPiece = 1, TreasureChest = 2 };

class TrainStoreSubPanel : public BasePanel {
    ENG_COMPONENT(TrainStoreSubPanel)
public:
    static constexpr int kCardsPerRow = 3;
    static constexpr float kRowPauseSeconds = 0.5f;

    TrainStoreSubPanelType panelType = TrainStoreSubPanelType::GoldRandom;
    std::vector<eng::Ref<TrainUI>> trains;  // in display order

    void Init() override;
    void Open() override;
    void Close() override;
    void ShowTrains();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
