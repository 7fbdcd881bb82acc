#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

Place Center(double x, double y, double w, double h) {
    return Place{0.5, 0.5, x, y, w, h};
}
Place Top(double y, double w, double h, double x) {
    return Place{0.5, 1, x, -y, w, h};
}
Place Bottom(double y, double w, double h, double x) {
    return Place{0.5, 0, x, y, w, h};
}
Place TopLeft(double x, double y, double w, double h) {
    return Place{0, 1, x, -y, w, h};
}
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

Obj UiBuilder::Canvas(const std::string& name, int sortOrder) {
    Obj o = mScene.Add(name);
    o.Add("Canvas", sortOrder ? json{{"mSortOrder", sortOrder}} : json::object());
    return o;
}

Obj UiBuilder::Rect(const std::string& name, const Obj& parent, const Place& p) {
    Obj o = mScene.Add(name, parent);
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
    if (!catchesTaps) fields["mRaycastTarget"] = false;
    o.Add("Image", std::move(fields));
    return o;
}

Obj UiBuilder::Label(const std::string& name, const Obj& parent, const Place& place, const std::string& text,
                     int fontSize, json colour, Align align) {
    Obj o = Rect(name, parent, place);
    o.Add("Text", {{"mColor", std::move(colour)},
                   {"mRaycastTarget", false},
                   {"mText", text},
                   {"mFontSize", fontSize},
                   {"mAlignment", int(align)}});
    return o;
}

Obj UiBuilder::Button(const std::string& name, const Obj& parent, const Place& place, json colour,
                      const std::string& text, int fontSize) {
    Obj o = Rect(name, parent, place);
    o.Add("Image", {{"mColor", std::move(colour)}});
    o.Add("Button");
    Label("Text", o, Fill(), text, fontSize);
    return o;
}

}  // namespace scenegen
