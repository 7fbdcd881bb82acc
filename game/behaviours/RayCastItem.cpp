/*
 * Visits the item's name and its wired event under fixed field names.
 */
#include "game/behaviours/RayCastItem.h"

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void RayCastItem::Visit(eng::FieldVisitor& v) {
    v.Field("mItemName", mItemName);
    v.Field("mOnClickAction", mOnClickAction);
}

}  // namespace Tovric
