#pragma once
// How a manager reads its tuning from the common table: `read` runs once the config manager
// has read the table, and at once when it already has, whichever comes first in the frame.
// Held as a member; the subscription ends with its owner.
#include <functional>

#include "engine/core/Event.h"

namespace Tovric {

class ConfigManager;

class TuningSubscription {
public:
    TuningSubscription() = default;
    TuningSubscription(const TuningSubscription&) = delete;
    TuningSubscription& operator=(const TuningSubscription&) = delete;
    ~TuningSubscription();

    void Start(const std::function<void(const ConfigManager&)>& read);

private:
    eng::Callback<> mListener;
};

}  // namespace Tovric
