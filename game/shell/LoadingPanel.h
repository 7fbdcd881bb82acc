#pragma once
// The full-screen loading overlay: a progress bar with its caption, a waiting circle, or the
// notice that no video is available. It lives on a persistent object, since it is used from the
// loading scene until the first level is in, across the unloading of the loading scene.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/Singleton.h"

namespace Tovric {

enum class LoadingSubType : int32_t {
    RootSelf = -1,  // the overlay's background only
    ProgressLoad = 0,
    CircleWait = 1,
    NoVideoTip = 2,
};

class LoadingPanel : public Singleton<LoadingPanel> {
    ENG_COMPONENT(LoadingPanel)
public:
    static constexpr const char* kPercentTweenId = "loading_percent_target";

    eng::Ref<eng::SceneObject> mProgressRoot;
    eng::Ref<eng::Image> mProgressBar;
    eng::Ref<eng::Text> mProgressText;
    eng::Ref<eng::SceneObject> mCircleRoot;
    eng::Ref<eng::SceneObject> mNoVideoRoot;
    float mCurrentPercent = 0;
    float mSpeed = 10;  // bar fractions per second
    std::string mCurrentStep = "正在解压文件:";

    void On(LoadingSubType loadingSubType);
    void Off();
    // Animates the bar from where it is to `percent`, a second call taking over from the first.
    void UpdateProgress(float percent, const std::string& step_name);
    void UpdatePercent(float percent);

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
