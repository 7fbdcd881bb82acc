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
// A colour this much darker (0..1), for outlines and pressed edges of the same hue.
json Darker(const json& colour, double amount);

// How a box is drawn beyond its colour (the engine's Skin): corner radius, outline, drop
// shadow and a top-to-bottom shade, in canvas units. The named looks are the game's skin.
struct Look {
    double radius = 0;
    double outline = 0;
    json outlineColour = Colour(0, 0, 0, 0.3);
    double shadow = 0;  // blur; 0: none
    double shadowDrop = 10;
    json shadowColour = Colour(0, 0, 0, 0.35);
    double shade = 0;
    json Skin() const;
};
Look PanelLook();                     // cards and dialogs: large corners, white rim, deep soft shadow
Look PlateLook();                     // dark see-through plates behind numbers and hints
Look ButtonLook(const json& colour);  // raised, rimmed in a darker shade of its colour
Look PillLook();                      // bars and counters: fully rounded ends

// The game's pictures, under assets/ui/: "coin", "key", "key_missing", "chest_closed",
// "chest_open", "train_owned", "train_missing", "gear", "speaker_on", "speaker_off",
// "vibration_on", "vibration_off", "check", "back", "play", "ring", "ring_track", "hand", "crash", "burst".
std::string PicturePath(const std::string& name);

// Text alignments, as the engine numbers them.
enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight };

class UiBuilder {
public:
    explicit UiBuilder(SceneBuilder& s) : mScene(s) {}

    Obj Canvas(const std::string& name, int sortOrder);
    Obj Rect(const std::string& name, const Obj& parent, const Place& place);
    // A coloured rectangle; `catchesTaps` makes it block what lies under it.
    Obj Image(const std::string& name, const Obj& parent, const Place& place, json colour, bool catchesTaps = false);
    // A coloured box drawn with a look (rounded, rimmed, shadowed).
    Obj Box(const std::string& name, const Obj& parent, const Place& place, json colour, const Look& look,
            bool catchesTaps = false);
    // One of the game's pictures (see PicturePath), tinted by `colour`.
    Obj Picture(const std::string& name, const Obj& parent, const Place& place, const std::string& picture,
                json colour = Colour(1, 1, 1));
    Obj Label(const std::string& name, const Obj& parent, const Place& place, const std::string& text, int fontSize,
              json colour = Colour(1, 1, 1), Align align = Align::MiddleCenter);
    // A label whose text may grow long (large numbers, Chinese texts): a ShrinkText drawn at
    // `fontSize` when it fits and smaller, down to `minSize`, when it would not.
    Obj FittedLabel(const std::string& name, const Obj& parent, const Place& place, const std::string& text,
                    int fontSize, int minSize, json colour = Colour(1, 1, 1), Align align = Align::MiddleCenter);
    // A raised, rounded button in `colour` with its caption as a child "Text" object; with a
    // picture, the icon sits left of the caption (or alone, centred, when the caption is empty).
    Obj Button(const std::string& name, const Obj& parent, const Place& place, json colour, const std::string& text,
               int fontSize, const std::string& picture = "");

    // A title on a raised band in `colour` ("Ribbon", its label "Title"), the heading of a panel.
    Obj Ribbon(const Obj& parent, const Place& place, const json& colour, const std::string& title, int fontSize);

private:
    SceneBuilder& mScene;
};

}  // namespace scenegen
