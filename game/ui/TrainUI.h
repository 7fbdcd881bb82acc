#pragma once
// One card of the train store: a background and two picture layers (the owned and the missing
// train, shown alike, since the store keeps no ownership), and for a train collected in pieces
// its piece counter. Opening it replays its appear animation.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

enum class TrainMakeUpType : int32_t { Total = 0, Piece = 1 };

class TrainUI : public BasePanel {
    ENG_COMPONENT(TrainUI)
public:
    TrainMakeUpType trainMakeUpType = TrainMakeUpType::Total;
    eng::Ref<eng::SceneObject> pieceGo;  // the piece counter, shown only for Piece cards
    eng::Ref<eng::Text> pieceNumText;
    eng::Ref<eng::Image> pieceImg;
    eng::Ref<eng::Image> bgImag;
    eng::Ref<eng::Image> ownedImag;
    eng::Ref<eng::Image> unOwnImag;
    eng::Ref<eng::Animator> mAnimator;  // fetched from the card's object

    void Init() override;
    // Shows both layers and replays the appear animation; the card's own object is left as
    // its page left it.
    void Open() override;
    // Hides both layers; the card's own object stays active.
    void Close() override;
    void Refresh();

    void Visit(eng::FieldVisitor& v) override;

private:
    void ShowLayers(bool shown);
};

}  // namespace Tovric
