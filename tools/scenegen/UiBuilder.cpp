/*
 * Turns UI elements into scene objects with ready-made components. A Place gives the anchor,
 * offset and size, a Look gives the skin, and Rect is the base on which the other elements are
 * built. Box and Picture go through Image and then add their own field to its component, while
 * Button and Ribbon combine several elements. All objects land in the one scene the builder was
 * given, so the order of calls sets their ids.
 */
#include "tools/scenegen/UiBuilder.h"

#include <algorithm>

namespace scenegen {

Place Center(double x, double y, double w, double h) {
    return Place{0.5, 0.5, x, y, w, h};
}
// The offset counts downwards from the top edge, while anchored positions grow upwards, hence the
// minus: Top(60, 860, 70) is stored with y = -60.
Place Top(double y, double w, double h, double x) {
    return Place{0.5, 1, x, -y, w, h};
}
Place Bottom(double y, double w, double h, double x) {
    return Place{0.5, 0, x, y, w, h};
}
Place TopLeft(double x, double y, double w, double h) {
    return Place{0, 1, x, -y, w, h};
}
// Both offsets count inwards from the corner, so both are negated: 40 and 30 become -40 and -30.
Place TopRight(double x, double y, double w, double h) {
    return Place{1, 1, -x, -y, w, h};
}
Place Fill() {
    Place p;
    p.stretch = true;
    return p;
}

json Colour(double r, double g, double b, double a) {
    return Vec(r, g, b, a);
}

json Darker(const json& c, double amount) {
    const double k = 1 - amount;
    return Colour(c[0].get<double>() * k, c[1].get<double>() * k, c[2].get<double>() * k, c[3].get<double>());
}

// Writes only the parts whose size is above zero; an outline or shadow colour without a size has
// no effect. With none set the result is an empty object.
json Look::Skin() const {
    json skin = json::object();
    if (radius > 0) skin["cornerRadius"] = radius;
    if (outline > 0) {
        skin["outlineWidth"] = outline;
        skin["outlineColor"] = outlineColour;
    }
    if (shadow > 0) {
        skin["shadowSize"] = shadow;
        // A positive drop means downwards, so it is negated for the upward y axis.
        skin["shadowOffset"] = Vec(0, -shadowDrop);
        skin["shadowColor"] = shadowColour;
    }
    if (shade > 0) skin["shade"] = shade;
    return skin;
}

Look PanelLook() {
    Look l;
    l.radius = 64;
    l.outline = 8;
    l.outlineColour = Colour(1, 1, 1, 0.9);
    l.shadow = 60;
    l.shadowDrop = 24;
    l.shadowColour = Colour(0, 0, 0, 0.45);
    l.shade = 0.12;
    return l;
}

Look PlateLook() {
    Look l;
    l.radius = 40;
    return l;
}

Look ButtonLook(const json& colour) {
    Look l;
    l.radius = 48;
    l.outline = 8;
    // The outline is derived from the fill, so a button of any colour gets a matching darker edge.
    l.outlineColour = Darker(colour, 0.45);
    l.shadow = 18;
    l.shadowDrop = 14;
    l.shadowColour = Colour(0, 0, 0, 0.4);
    l.shade = 0.22;
    return l;
}

Look PillLook() {
    Look l;
    // Far more than half the height of a bar (35 for one 70 high), so one look serves many sizes.
    // It is written out as is, without being limited to the box.
    l.radius = 1000;
    return l;
}

std::string PicturePath(const std::string& name) {
    return "ui/" + name + ".svg";
}

Obj UiBuilder::Canvas(const std::string& name, int sortOrder) {
    Obj o = mScene.Add(name);
    // A sort order of 0 is left out of the fields.
    o.Add("Canvas", sortOrder ? json{{"mSortOrder", sortOrder}} : json::object());
    return o;
}

Obj UiBuilder::Rect(const std::string& name, const Obj& parent, const Place& p) {
    Obj o = mScene.Add(name, parent);
    // Anchors on opposite corners with no size delta make the rect as large as its parent; x, y, w
    // and h are ignored. Otherwise both anchors share one point, so the size delta is the size
    // itself.
    if (p.stretch)
        o.Add("RectTransform", {{"mAnchorMin", Vec(0, 0)}, {"mAnchorMax", Vec(1, 1)}, {"mSizeDelta", Vec(0, 0)}});
    else
        o.Add("RectTransform", {{"mAnchorMin", Vec(p.ax, p.ay)},
                                {"mAnchorMax", Vec(p.ax, p.ay)},
                                {"mSizeDelta", Vec(p.w, p.h)},
                                {"mAnchoredPosition", Vec(p.x, p.y)}});
    return o;
}

Obj UiBuilder::Image(const std::string& name, const Obj& parent, const Place& place, json colour, bool catchesTaps) {
    Obj o = Rect(name, parent, place);
    json fields{{"mColor", std::move(colour)}};
    // Only false is written; an image that catches taps relies on the component's default.
    if (!catchesTaps) fields["mRaycastTarget"] = false;
    o.Add("Image", std::move(fields));
    return o;
}

Obj UiBuilder::Box(const std::string& name, const Obj& parent, const Place& place, json colour, const Look& look,
                   bool catchesTaps) {
    Obj o = Image(name, parent, place, std::move(colour), catchesTaps);
    // Image has just added the component, so Get cannot fail here.
    o.Get("Image").Set("mSkin", look.Skin());
    return o;
}

Obj UiBuilder::Picture(const std::string& name, const Obj& parent, const Place& place, const std::string& picture,
                       json colour) {
    Obj o = Image(name, parent, place, std::move(colour));
    o.Get("Image").Set("mPicture", PicturePath(picture));
    return o;
}

namespace {
json TextFields(json colour, const std::string& text, int fontSize, Align align) {
    // Every inner pair starts with a string, so the list becomes a JSON object and not an array.
    return {{"mColor", std::move(colour)},
            {"mRaycastTarget", false},
            {"mText", text},
            {"mFontSize", fontSize},
            {"mAlignment", int(align)},
            // Every label of the game stands over the live level or a bright panel.
            {"mShadow", true}};
}
}  // namespace

Obj UiBuilder::Label(const std::string& name, const Obj& parent, const Place& place, const std::string& text,
                     int fontSize, json colour, Align align) {
    Obj o = Rect(name, parent, place);
    o.Add("Text", TextFields(std::move(colour), text, fontSize, align));
    return o;
}

// The given size is also the upper limit, so text can only shrink, down to minSize. The component
// is a "ShrinkText", so Get("Text") on this object throws.
Obj UiBuilder::FittedLabel(const std::string& name, const Obj& parent, const Place& place, const std::string& text,
                           int fontSize, int minSize, json colour, Align align) {
    Obj o = Rect(name, parent, place);
    json fields = TextFields(std::move(colour), text, fontSize, align);
    fields["mResizeTextForBestFit"] = true;
    fields["mResizeTextMinSize"] = minSize;
    fields["mResizeTextMaxSize"] = fontSize;
    o.Add("ShrinkText", std::move(fields));
    return o;
}

Obj UiBuilder::Button(const std::string& name, const Obj& parent, const Place& place, json colour,
                      const std::string& text, int fontSize, const std::string& picture) {
    Obj o = Rect(name, parent, place);
    // Taken before the colour is moved into the image fields below, since the outline depends on
    // it.
    const json skin = ButtonLook(colour).Skin();
    o.Add("Image", {{"mColor", std::move(colour)}, {"mSkin", skin}});
    o.Add("Button");
    if (picture.empty()) {
        Label("Text", o, Fill(), text, fontSize);
        return o;
    }
    // 62% of the height, at most 150: a height of 100 gives 62, a height of 300 gives 150. A
    // button with a picture needs a place with a real size, as Fill() sets no height.
    const double icon = std::min(place.h * 0.62, 150.0);
    if (text.empty()) {
        Picture("Icon", o, Center(0, 0, icon, icon), picture);
        return o;
    }
    // With centred pivots, a 500 by 100 button has its icon from 36 to 98 and its text from 116 to
    // 482, which leaves 18 on either side of the text.
    Picture("Icon", o, Place{0, 0.5, icon * 0.5 + 36, 0, icon, icon}, picture);
    Label("Text", o, Place{0.5, 0.5, icon * 0.5 + 18, 0, place.w - icon - 72, place.h}, text, fontSize);
    return o;
}

// Borrows the button's look but adds no Button component. The object names are fixed, so several
// ribbons under one parent share theirs.
Obj UiBuilder::Ribbon(const Obj& parent, const Place& place, const json& colour, const std::string& title,
                      int fontSize) {
    Obj ribbon = Box("Ribbon", parent, place, colour, ButtonLook(colour));
    Label("Title", ribbon, Fill(), title, fontSize);
    return ribbon;
}

}  // namespace scenegen
