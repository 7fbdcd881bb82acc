/*
 * Lends out the first free saw in list order, skipping empty entries, and does nothing when none
 * is free.
 */
#include "game/gameplay/TreeManager.h"

namespace Tovric {

void TreeManager::ShowSaw(const eng::Transform& saw) {
    for (const auto& item : mSawItemList) {
        SawItem* s = item.Get();
        if (s && !s->mIsInUse) {
            s->ShowSaw(saw);
            return;
        }
    }
}

}  // namespace Tovric
