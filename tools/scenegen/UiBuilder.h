#pragma once
// Widgets for the UI scenes, laid out on the portrait reference screen (1080 x 1920 canvas
// units, origin in the middle). Sizes are generous: the game is played on a phone held in one
// hand, so buttons are at least 120 units high and labels at least 40 units tall.
#include <string>

#include "tools/scenegen/SceneBuilder.h"

namespace scenegen {

// Where a widget sits: a point of its parent (anchor, in fractions) and the offset of the
// widget's centre from it, with the widget's size. A stretched place covers its parent.
struct Place {
    double ax = 0.5, ay = 0.5;
    double x = 0, y = 0;
    double w = 100, h = 100;
    bool stretch = false;
};
Place Center(double x, double y, double w, double h);
Place Top(double y, double w, double h, double x = 0);     // y below the top edge
Place Bottom(double y, double w, double h, double x = 0);  // y above the bottom edge
Place TopLeft(double x, double y, double w, double h);
Place TopRight(double x, double y, double w, double h);
Place Fill();

json Colour(double r, double g, double b, double a = 1);

// Text alignments, as the engine numbers them.
enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight };

class UiBuilder {
public:
    explicit UiBuilder(SceneBuilder& s) : mScene(s) {}

    Obj Canvas(const std::string& name, int sortOrder);
    Obj Rect(const std::string& name, const Obj& parent, const Place& place);
    // A coloured rectangle; `catchesTaps` makes it block what lies under it.
    Obj Image(const std::string& name, const Obj& parent, const Place& place, json colour, bool catchesTaps = false);
    Obj Label(const std::string& name, const Obj& parent, const Place& place, const std::string& text, int fontSize,
              json colour = Colour(1, 1, 1), Align align = Align::MiddleCenter);
    // A coloured button with its caption as a child "Text" object.
    Obj Button(const std::string& name, const Obj& parent, const Place& place, json colour, const std::string& text,
               int fontSize);

private:
    SceneBuilder& mScene;
};

}  // namespace scenegen
