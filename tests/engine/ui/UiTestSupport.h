#pragma once
// Small builders for UI test fixtures made in code.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline eng::SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    eng::SceneObject* o = eng::CreateObject(name);
    o->AddComponent<eng::Canvas>()->SetSortOrder(sortOrder);
    return o;
}

// A centre-anchored widget at an anchored position, in canvas units.
inline eng::RectTransform* MakeRect(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                                    glm::vec2 size) {
    eng::SceneObject* o = eng::CreateObject(name, parent);
    auto* r = o->AddComponent<eng::RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// The same with an Image that catches the pointer.
inline eng::SceneObject* MakeImage(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size) {
    eng::RectTransform* r = MakeRect(parent, name, position, size);
    r->GetObject()->AddComponent<eng::Image>();
    return r->GetObject();
}

}  // namespace uitest
