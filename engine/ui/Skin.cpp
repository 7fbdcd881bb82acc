/*
 * Passes a skin's values to a field visitor under fixed names, so one list serves loading and
 * saving alike.
 */
#include "engine/ui/Skin.h"

#include "engine/scene/FieldVisitor.h"

namespace eng {

void Skin::Visit(FieldVisitor& v) {
    v.Field("cornerRadius", cornerRadius);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
    v.Field("shadowSize", shadowSize);
    v.Field("shadowOffset", shadowOffset);
    v.Field("shadowColor", shadowColor);
    v.Field("shade", shade);
}

}  // namespace eng
