#pragma once
// The part of an image that a fill amount below 1 keeps, as screen geometry with texture
// coordinates: a strip from the left or the bottom, or a sector swept clockwise from the top
// (cut exactly along the rectangle's edges). Positions in pixels, top-left origin, y down;
// texture v runs down too.
#include <vector>

#include "engine/render/UiPass.h"
#include "engine/ui/Image.h"

namespace eng {

// A fan around its first point (see UiPass::Fan), or nothing for a fill of 0.
std::vector<UiPass::Point> FilledShape(const UiRect& rect, Image::FillMethod method, float fill);

// Turns the points about the centre of `rect` by `turn` radians, counter-clockwise as seen on the
// screen (a canvas object's positive turn about z), keeping their texture coordinates.
void TurnShape(std::vector<UiPass::Point>& points, const UiRect& rect, float turn);

}  // namespace eng
