#pragma once
// The loading overlay lifted off softly. Swapping a level (next level, try again) shows the
// overlay's waiting view for as long as the swap takes, which on a fast machine is one frame: a
// dark flash between the result screen and the new level. So when the overlay goes off after its
// waiting view, a curtain of its backdrop stays over the new screen and fades out. It only watches
// the overlay; when the overlay shows and hides stays as it is, and the curtain takes no taps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Tovric {

class LoadingFade : public eng::Component {
    ENG_COMPONENT(LoadingFade)
public:
    static constexpr float kSeconds = 0.3f;

    eng::Ref<eng::Image> mCurtain;  // the whole screen, in the overlay's backdrop colour

    void Visit(eng::FieldVisitor& v) override;

protected:
    // After the routines, where a level load finishes and takes the overlay off, so the curtain
    // is up in the very frame the overlay is gone.
    void LateUpdate() override;

private:
    bool mWasShown = false;    // the overlay showed in the last frame
    bool mWasWaiting = false;  // and its waiting view was the one on
    float mLeft = 0;           // seconds of fade still to go
};

}  // namespace Tovric
