/*
 * Switches a key icon on or off or swaps its picture, doing nothing when it has no image.
 */
#include "game/ui/TreasureKeyUI.h"

namespace Tovric {

void TreasureKeyUI::ShowHideSwitch(bool isShow) const {
    if (image) image->GetObject()->SetActive(isShow);
}

void TreasureKeyUI::Refresh(bool owned) const {
    if (image) image->SetPicture(owned ? own : notOwn);
}

}  // namespace Tovric
