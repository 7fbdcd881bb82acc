/*
 * Switches a card's two picture layers together, and on opening also fires the animator's trigger
 * and sets the piece counter to suit the card's type. Init looks the animator up, so an Open that
 * comes before it shows the card without the animation.
 */
#include "game/ui/TrainUI.h"

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void TrainUI::Init() {
    BasePanel::Init();
    mAnimator = GetComponent<eng::Animator>();
}

void TrainUI::ShowLayers(bool shown) {
    if (ownedImag) ownedImag->GetObject()->SetActive(shown);
    if (unOwnImag) unOwnImag->GetObject()->SetActive(shown);
}

void TrainUI::Open() {
    ShowLayers(true);
    if (mAnimator) mAnimator->SetTrigger("show");
    Refresh();
}

void TrainUI::Close() {
    ShowLayers(false);
}

void TrainUI::Refresh() {
    // Runs on each Open; Close does not touch the counter.
    if (pieceGo) pieceGo->SetActive(trainMakeUpType == TrainMakeUpType::Piece);
}

void TrainUI::Visit(eng::FieldVisitor& v) {
    v.Field("trainMakeUpType", trainMakeUpType);
    v.Field("pieceGo", pieceGo);
    v.Field("pieceNumText", pieceNumText);
    v.Field("pieceImg", pieceImg);
    v.Field("bgImag", bgImag);
    v.Field("ownedImag", ownedImag);
    v.Field("unOwnImag", unOwnImag);
}

}  // namespace Tovric
