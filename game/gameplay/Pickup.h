#pragma once
// What every pickup on the track does when the head car runs through it, once only: it logs,
// plays its sound, adds its score to the run, pops the score up where it stands, goes away in
// its own way, and lets the player controller grow the train and check for the win. Trees and
// gold pieces differ only in their log line, their sound and how they go away.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioType.h"
#include "game/gameplay/Collectee.h"

namespace Tovric {

class Pickup : public eng::Component, public Collectee {
public:
    int score = 1;

    // Only the first call counts.
    void OnCollected(Collector* collector) final;
    void OnTriggerEnter(eng::Collider* other) final;

    // The sum of the scores of every pickup of kind T in the running scenes: the score that wins
    // a level of that kind.
    template <class T>
    static int ScoreSum() {
        int sum = 0;
        for (T* pickup : eng::Engine::Current().FindObjectsOfType<T>()) sum += pickup->score;
        return sum;
    }

protected:
    // The kind's own "already collected" field, saved with the level under its own name.
    virtual bool& Collected() = 0;
    virtual const char* CollectedLog() const = 0;
    virtual AudioType CollectedSound() const = 0;
    // The kind's going-away; `at` is where the pickup stood when the head met it.
    virtual void GoAway(const glm::vec3& at) = 0;
};

}  // namespace Tovric
