/*
 * Visits the six wired events under their field names, the same events that the inline pointer
 * handlers invoke.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scene/FieldVisitor.h"

namespace eng {

void EventTrigger::Visit(FieldVisitor& v) {
    v.Field("mOnPointerDown", mOnPointerDown);
    v.Field("mOnPointerUp", mOnPointerUp);
    v.Field("mOnPointerClick", mOnPointerClick);
    v.Field("mOnBeginDrag", mOnBeginDrag);
    v.Field("mOnDrag", mOnDrag);
    v.Field("mOnEndDrag", mOnEndDrag);
}

}  // namespace eng
