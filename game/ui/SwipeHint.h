#pragma once
// The first lesson of the game: on the first level, while the train waits at its first
// junction, a hand on the screen swipes towards one of the ways on (an arrow that is shown),
// again and again until the player steers. It never shows after that junction, nor on any
// other level. The idle hint of the guide panel keeps its own timing; when it opens, the hand
// steps aside for it, so that one lesson shows at a time and the panel's words follow the hand.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Tovric {

class PlayerController;

class SwipeHint : public eng::Component {
    ENG_COMPONENT(SwipeHint)
public:
    static constexpr float kCycleSeconds = 1.3f;
    static constexpr float kStroke = 260;  // canvas units the hand travels in one swipe
    static constexpr float kAside = 230;   // canvas units from the junction

    eng::Ref<eng::Image> mHand;

    bool Showing() const;
    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    // The screen direction (unit, +y up) of a shown arrow and the screen point of its junction;
    // false when no arrow shows.
    bool ArrowDirection(glm::vec2& direction, glm::vec2& junction) const;
    void Hide();
    static bool IdleHintShown();

    eng::Ref<PlayerController> mDoneFor;  // the level's controller whose first junction is past
    bool mShown = false;
    float mTime = 0;
};

}  // namespace Tovric
