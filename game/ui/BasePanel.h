#pragma once
// The contract of every screen: Init once when its object first becomes active, then Open and
// Close. Callers always go through the virtual slots, so a panel held as a plain BasePanel
// still runs its own behaviour.
#include "engine/core/Component.h"
#include "game/audio/AudioType.h"

namespace Tovric {

class BasePanel : public eng::Component {
    ENG_COMPONENT(BasePanel)
public:
    virtual void Init() {}
    virtual void Open() { GetObject()->SetActive(true); }
    virtual void Close() { GetObject()->SetActive(false); }

protected:
    // The engine wakes a component when its object is first active: at scene load for a panel
    // that starts visible, otherwise inside its first Open.
    void Awake() override { Init(); }
    // Button handlers play it first, at the panel's own position.
    void PlayClickSound() const { PlaySound(AudioType::ButtonClick); }
    // An effect of that kind at the panel's own position.
    void PlaySound(AudioType type) const;
};

}  // namespace Tovric
