#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenNode.h"

namespace eng {

namespace {
// A nested tween is left out because its sequence advances it.
bool Playing(const std::shared_ptr<TweenNode>& t) {
    return t->Active() && !t->nested && !t->TargetLost();
}
}  // namespace

void TweenSystem::Add(std::shared_ptr<TweenNode> tween) {
    mPlaying.push_back(Entry{std::move(tween), Time::RunningTime()});
}

int TweenSystem::Kill(const std::string& id) {
    int n = 0;
    for (auto& e : mPlaying)
        if (Playing(e.tween) && e.tween->id == id) {
            e.tween->Kill();
            ++n;
        }
    return n;
}

int TweenSystem::KillTarget(const Object* target) {
    int n = 0;
    for (auto& e : mPlaying)
        if (Playing(e.tween) && e.tween->IsBoundTo(target)) {
            e.tween->Kill();
            ++n;
        }
    return n;
}

bool TweenSystem::IsTweening(const std::string& id) const {
    return std::any_of(mPlaying.begin(), mPlaying.end(),
                       [&](const Entry& e) { return Playing(e.tween) && e.tween->id == id; });
}

size_t TweenSystem::PlayingCount() const {
    return std::count_if(mPlaying.begin(), mPlaying.end(), [](const Entry& e) { return Playing(e.tween); });
}

void TweenSystem::OnTweens() {
    const double now = Time::RunningTime();
    const Engine* engine = Engine::CurrentOrNull();
    // Tweens started by callbacks during this pass wait for the next one.
    const size_t count = mPlaying.size();
    for (size_t i = 0; i < count; ++i) {
        // A tween of a held scene keeps the time it has run: its start moves on with the clock.
        if (engine && engine->IsPaused(mPlaying[i].tween->Target())) {
            mPlaying[i].startTime += Time::DeltaTime();
            continue;
        }
        // Callbacks may add tweens, moving the entries, but nothing leaves the list before the
        // pass ends, so the tween itself stays where it is.
        TweenNode* tween = mPlaying[i].tween.get();
        const double startTime = mPlaying[i].startTime;
        if (!tween->nested) tween->Advance(now - startTime);
    }
    std::erase_if(mPlaying, [](const Entry& e) { return !Playing(e.tween); });
}

}  // namespace eng
