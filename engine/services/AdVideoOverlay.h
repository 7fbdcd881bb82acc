#pragma once
// The full-screen "video" the ad network stand-in shows: a countdown, then the reward, and a
// close button that may be used at any time. Closing before the countdown ends brings no
// reward. Without a window nobody can press close, so a headless video closes itself as soon
// as it has granted its reward.
//
// The overlay lives on its own persistent object above every scene; drawing reads the state
// below (a dark full-screen backdrop, the countdown label, the close button).
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AdVideoOverlay : public Component {
    ENG_COMPONENT(AdVideoOverlay)
public:
    static constexpr const char* kObjectName = "AdVideoOverlay";

    // Opens an overlay whose countdown lasts `seconds`; `onReward` runs when it ends (if given),
    // `onClose` when the overlay closes.
    static AdVideoOverlay* Open(float seconds, std::function<void()> onReward, std::function<void()> onClose);

    float Duration() const { return mDuration; }
    // Counted in the engine's running time from the moment the overlay opened.
    float RemainingSeconds() const;
    // Whole seconds left, rounded up: the countdown label's number.
    int CountdownSeconds() const;
    std::string CountdownText() const;
    bool RewardGranted() const { return mRewarded; }
    bool IsClosed() const { return mClosed; }

    // The close button. The overlay's object goes at the end of the frame.
    void Close();

protected:
    void Update() override;

private:
    float mDuration = 0;
    double mEndTime = 0;
    bool mRewarded = false;
    bool mClosed = false;
    std::function<void()> mOnReward;
    std::function<void()> mOnClose;
};

}  // namespace eng
