#pragma once
// The dots under a paged view: one per page, the dot of the view's target page in mOnColor and
// a little larger, the others in mOffColor. Follows the view every frame, so pages changed by
// a drag or by code both show.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Image;
class ScrollSnap;

class PageDots : public Component {
    ENG_COMPONENT(PageDots)
public:
    Ref<ScrollSnap> mScrollSnap;
    std::vector<Ref<Image>> mDots;  // in page order
    glm::vec4 mOnColor{1, 1, 1, 1};
    glm::vec4 mOffColor{1, 1, 1, 0.35f};
    float mOnScale = 1.3f;

    void Visit(FieldVisitor& v) override;

protected:
    void Start() override { Show(); }
    void LateUpdate() override { Show(); }

private:
    void Show();
};

}  // namespace eng
