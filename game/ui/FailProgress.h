#pragma once
// How far the crashed run got, on the fail panel once only the retry is left: the share of the
// level's score the run reached, as a bar and a line ("You cleared 37% of the level"). It fills
// the room the continue offer leaves, and tells the player what the retry is up against. It
// only reads the run's score; the panel's views stay as the panel sets them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovric {

class FailProgress : public eng::Component {
    ENG_COMPONENT(FailProgress)
public:
    eng::Ref<eng::SceneObject> mShowWith;  // shown while this shows: the retry button
    eng::Ref<eng::SceneObject> mContent;   // the bar and the line
    eng::Ref<eng::Image> mBar;
    eng::Ref<eng::Text> mText;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void LateUpdate() override;
};

}  // namespace Tovric
