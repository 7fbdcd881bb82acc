#pragma once
// The full-screen "video" the ad network stand-in shows: a countdown, then the reward, and a
// close button that may be used at any time. Closing before the countdown ends brings no
// reward. Without a window nobody can press close, so a headless video closes itself as soon
// as it has granted its reward.
//
// The overlay is its own persistent canvas above every other: a dark full-screen backdrop that
// takes every tap meant for the game below, a label, the countdown and the close button, all
// ordinary UI widgets that drawing shows like any other.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Button;
class Image;
class Text;

class AdVideoOverlay : public Component {
    ENG_COMPONENT(AdVideoOverlay)
public:
    static constexpr const char* kObjectName = "AdVideoOverlay";
    // Above the game's own canvases.
    static constexpr int kSortOrder = 30000;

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

    // The close button. The overlay's object goes at the end of the frame.
    void Close();
    Button* CloseButton() const;

protected:
    void Update() override;

private:
    void BuildWidgets();
    void RefreshCountdown();

    float mDuration = 0;
    double mEndTime = 0;
    bool mRewarded = false;
    bool mClosed = false;
    std::function<void()> mOnReward;
    std::function<void()> mOnClose;
    Ref<Text> mCountdown;
    Ref<Image> mTimeBar;  // empties as the video plays
    Ref<Button> mCloseButton;
};

}  // namespace eng
