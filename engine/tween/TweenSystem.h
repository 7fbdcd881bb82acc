#pragma once
// Runs every playing tween once a frame, after routines and before LateUpdate. A tween's clock
// starts when it is created: the pass of that frame shows its start, and each later pass shows it
// as many seconds on as the game's clock has moved.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class TweenNode;

class TweenSystem : public System {
public:
    void Add(std::shared_ptr<TweenNode> tween);
    // Stops the playing tweens with this id (not those inside sequences) where they are, without
    // completing them. Returns how many were stopped.
    int Kill(const std::string& id);
    // Stops every playing tween bound to `target`.
    int KillTarget(const Object* target);
    bool IsTweening(const std::string& id) const;
    size_t PlayingCount() const;

    void OnTweens() override;

private:
    struct Entry {
        std::shared_ptr<TweenNode> tween;
        double startTime;
    };
    std::vector<Entry> mPlaying;
};

}  // namespace eng
