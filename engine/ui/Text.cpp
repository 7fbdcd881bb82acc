/*
 * Visits the Graphic fields first, then the text's own content, size, alignment and shadow.
 */
#include "engine/ui/Text.h"

#include "engine/scene/FieldVisitor.h"

namespace eng {

void Text::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("mText", mText);
    v.Field("mFontSize", mFontSize);
    v.Field("mAlignment", mAlignment);
    v.Field("mShadow", mShadow);
}

}  // namespace eng
