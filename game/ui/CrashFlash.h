#pragma once
// The crash made readable: the fail panel opens in the frame of the crash and covers most of the
// level, so for a moment the screen flushes red and a star bursts at the hit point, over
// everything. It only watches the run: the crash, the panel and their timing stay as they are.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Tovric {

class CrashFlash : public eng::Component {
    ENG_COMPONENT(CrashFlash)
public:
    static constexpr float kSeconds = 0.6f;
    static constexpr float kTintAlpha = 0.4f;

    eng::Ref<eng::Image> mTint;   // the whole screen
    eng::Ref<eng::Image> mBurst;  // the star put over the head car

    bool Playing() const { return mTime < kSeconds; }
    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Begin(const glm::vec3& hitPoint);
    void Show(float progress);

    bool mWasOver = false;  // the run already stood crashed in the last frame
    float mTime = kSeconds;
};

}  // namespace Tovric
