/*
 * Shows one train's state in the store, read from the save data at each Refresh and not kept in
 * the card. Open and the middle of Reveal both end in that Refresh, so ownership must be saved
 * before either runs. Choosing a train saves the choice first, then has the store panel refresh
 * its cards so that the check mark moves.
 */
#include "game/ui/TrainUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Sequence.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/store/TrainStore.h"
#include "game/ui/MainUI.h"
#include "game/ui/TrainStorePanel.h"

namespace Tovric {

void TrainUI::Init() {
    BasePanel::Init();
    mAnimator = GetComponent<eng::Animator>();
    if (selectBtn) selectBtn->OnClick().AddListener([this] { OnClickSelect(); });
}

void TrainUI::ShowLayers(bool owned, bool missing) {
    if (ownedImag) ownedImag->GetObject()->SetActive(owned);
    if (unOwnImag) unOwnImag->GetObject()->SetActive(missing);
}

bool TrainUI::Owned() const {
    return TrainsData::IsOwned(DataManager::Require(), trainId);
}

void TrainUI::Open() {
    if (mAnimator) mAnimator->SetTrigger("show");
    Refresh();
}

void TrainUI::Close() {
    // Only the two pictures go; the piece counter and check mark keep their state until the next
    // Refresh.
    ShowLayers(false, false);
}

void TrainUI::Refresh() {
    DataManager& data = DataManager::Require();
    const bool owned = Owned();
    ShowLayers(owned, !owned);
    // A finished piece train is owned: its counter has done its work.
    if (pieceGo) pieceGo->SetActive(trainMakeUpType == TrainMakeUpType::Piece && !owned);
    // With 3 pieces held and 10 needed the text reads "3/10".
    if (pieceNumText && trainMakeUpType == TrainMakeUpType::Piece)
        pieceNumText->SetText(std::to_string(TrainsData::Pieces(data, trainId)) + "/" +
                              std::to_string(TrainStore::PiecesPerTrain()));
    // Being selected isn't enough: the mark also needs the train to be owned.
    if (checkImg) checkImg->GetObject()->SetActive(owned && TrainsData::Selected(data) == trainId);
    if (selectBtn) selectBtn->SetInteractable(owned);
}

void TrainUI::Reveal() {
    // The card stands on edge, shows the owned picture and turns back to face the player.
    ShowLayers(false, true);
    eng::Transform& card = GetTransform();
    auto turn = eng::Sequence::Create();
    turn.SetTarget(this);
    // Narrowing x to 0 looks like a turn on edge. The scale is read anew at each step so that y
    // and z stay as they are.
    turn.Append(eng::Tween::To(1, 0, kRevealHalfSeconds, [&card](float x) {
        glm::vec3 s = card.LocalScale();
        card.SetLocalScale({x, s.y, s.z});
    }));
    // The pictures swap at zero width, where the change can't be seen. Refresh takes ownership
    // from the save data, so a train not yet recorded there would turn back to its missing
    // picture.
    turn.AppendCallback([this] {
        Refresh();
        if (revealEffect) {
            revealEffect->GetObject()->SetActive(true);
            revealEffect->Play();
        }
        AudioManager::Require().PlayAudio(AudioClipDictionary::Require().GetAudioClip(AudioType::Unlock),
                                          GetTransform().Position());
    });
    // The second half widens the card to an x scale of 1, whatever it was before; both halves
    // together last 0.36 seconds.
    turn.Append(eng::Tween::To(0, 1, kRevealHalfSeconds, [&card](float x) {
        glm::vec3 s = card.LocalScale();
        card.SetLocalScale({x, s.y, s.z});
    }));
}

void TrainUI::OnClickSelect() {
    // The button is already blocked for a missing train, but this method is public and can be
    // called without it.
    if (!Owned()) return;
    PlayClickSound();
    TrainsData::Select(DataManager::Require(), trainId);
    // Every card's mark follows, the one that had it included.
    if (MainUI* ui = MainUI::instance())
        if (ui->trainStorePanel) ui->trainStorePanel->RefreshCards();
}

void TrainUI::Visit(eng::FieldVisitor& v) {
    v.Field("trainMakeUpType", trainMakeUpType);
    v.Field("pieceGo", pieceGo);
    v.Field("pieceNumText", pieceNumText);
    v.Field("pieceImg", pieceImg);
    v.Field("bgImag", bgImag);
    v.Field("ownedImag", ownedImag);
    v.Field("unOwnImag", unOwnImag);
    v.Field("trainId", trainId);
    v.Field("selectBtn", selectBtn);
    v.Field("checkImg", checkImg);
    v.Field("revealEffect", revealEffect);
}

}  // namespace Tovric
