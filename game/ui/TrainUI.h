#pragma once
// One card of the train store: a background, the train's owned picture or its missing one, and
// for a train collected in pieces its piece counter. Tapping the card of an owned train puts
// that train on the track (its check mark shows); a train just won is revealed by the card
// turning over from its missing to its owned picture, with sparks and a sound. Opening the card
// replays its appear animation.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

enum class TrainMakeUpType : int32_t { Total = 0, Piece = 1 };

class TrainUI : public BasePanel {
    ENG_COMPONENT(TrainUI)
public:
    static constexpr float kRevealHalfSeconds = 0.18f;

    TrainMakeUpType trainMakeUpType = TrainMakeUpType::Total;
    eng::Ref<eng::SceneObject> pieceGo;  // the piece counter, shown only for Piece cards
    eng::Ref<eng::Text> pieceNumText;
    eng::Ref<eng::Image> pieceImg;
    eng::Ref<eng::Image> bgImag;
    eng::Ref<eng::Image> ownedImag;
    eng::Ref<eng::Image> unOwnImag;
    eng::Ref<eng::Animator> mAnimator;           // fetched from the card's object
    std::string trainId;                         // the catalogue's train this card shows
    eng::Ref<eng::Button> selectBtn;             // optional: the card itself, to choose the train
    eng::Ref<eng::Image> checkImg;               // optional: the mark of the train on the track
    eng::Ref<eng::ParticleEffect> revealEffect;  // optional: sparks of a train just won

    void Init() override;
    // Shows the picture that matches the train's ownership and replays the appear animation;
    // the card's own object is left as its page left it.
    void Open() override;
    // Hides both pictures; the card's own object stays active.
    void Close() override;
    // The owned or the missing picture, the pieces held and the check mark, as saved now.
    void Refresh();
    // The train just became the player's: the card turns from missing to owned.
    void Reveal();
    void OnClickSelect();

    bool Owned() const;

    void Visit(eng::FieldVisitor& v) override;

private:
    void ShowLayers(bool owned, bool missing);
};

}  // namespace Tovric
