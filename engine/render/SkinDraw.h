#pragma once
// Draws a skinned box through the UI pass: its shadow first, then the rounded, outlined,
// shaded box itself, with or without a picture inside it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/UiPass.h"
#include "engine/ui/Skin.h"

namespace eng {

// `scale`: screen pixels per canvas unit, which the skin's lengths are in. `rect` is the full
// box; `fan`, when not empty, is the part of it to fill (a bar or ring filled part way).
void DrawSkinned(UiPass& ui, const UiRect& rect, const Skin& skin, float scale, const glm::vec4& color,
                 const GlTexture* texture, const std::vector<UiPass::Point>* fan = nullptr);

// The shape of `rect` under `skin`, with its edge softness set for a crisp edge.
UiShape ShapeOf(const UiRect& rect, const Skin& skin, float scale);

}  // namespace eng
