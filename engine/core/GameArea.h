#pragma once
// Where the game is drawn inside a window of any shape. The game is made for phones held
// upright, so it keeps a portrait aspect between 9:19.5 (a tall phone) and 3:4 (a tablet): a
// wider window shows it centred between plain side bars, a taller one between bars above and
// below. Everything the game sees as "the screen" is this area.
namespace eng {

struct GameArea {
    int x = 0, y = 0;  // bottom-left corner in drawable pixels, from the bottom-left
    int width = 0, height = 0;

    bool operator==(const GameArea&) const = default;
};

inline constexpr float kTallestAspect = 9.0f / 19.5f;  // width over height
inline constexpr float kSquattestAspect = 3.0f / 4.0f;

// The game area of a drawable surface; the whole surface when its aspect is in range. A
// surface with no size gives an empty area.
GameArea FitGameArea(int drawableWidth, int drawableHeight);

}  // namespace eng
