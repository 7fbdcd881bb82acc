#pragma once
// Extra things for the 3D pass that are not mesh renderers, such as the game's tracks: each
// source adds its shapes to the frame's draw list. Registered once by name (registering the
// same name again replaces it); called only in runs that draw.
#include <functional>
#include <string>

#include "engine/render/MeshDrawList.h"

namespace eng {

class ShapeSources {
public:
    using Source = std::function<void(MeshDrawList&)>;
    static void Add(const std::string& name, Source source);
    // Calls every source, each guarded: a source that throws is logged and the frame goes on.
    static void CollectAll(MeshDrawList& out);
};

}  // namespace eng
