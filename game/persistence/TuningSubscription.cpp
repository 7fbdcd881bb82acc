/*
 * Pairs a listener on a static event with an immediate read, so the reader runs whether the table
 * was read before or after Start.
 */
#include "game/persistence/TuningSubscription.h"

#include "game/persistence/ConfigManager.h"

namespace Tovric {

TuningSubscription::~TuningSubscription() {
    if (mListener) ConfigManager::TuningRead.RemoveListener(mListener);
}

void TuningSubscription::Start(const std::function<void(const ConfigManager&)>& read) {
    // The old listener has to go before mListener is overwritten, as this member is what later
    // removes it.
    if (mListener) ConfigManager::TuningRead.RemoveListener(mListener);
    mListener = [read] {
        if (const ConfigManager* config = ConfigManager::instance()) read(*config);
    };
    ConfigManager::TuningRead.AddListener(mListener);
    if (const ConfigManager* config = ConfigManager::instance(); config && config->CommonRead()) read(*config);
}

}  // namespace Tovric
