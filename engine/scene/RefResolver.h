#pragma once
// Turns the references of a document being loaded ({"ref": id}, {"prefab": path}) into the
// objects they name: ids of the document first, then (for copies) live objects.
#include <map>

#include "engine/base/JsonField.h"

namespace eng {

class SceneObject;

class RefResolver {
public:
    std::map<long, SceneObject*> ids;
    bool fallBackToLiveObjects = false;  // copies may point at objects outside the copy

    // Never null: a reference that names nothing fails at `ref`'s place.
    SceneObject* Resolve(const JsonField& ref) const;
};

}  // namespace eng
