#pragma once
// The pairing of a pickup with the car that picks it up. A pickup reacts once; the collector
// is passed along for pickups that want to know who took them (none does yet, so it may be
// null).
namespace Tovric {

class Collector;

class Collectee {
public:
    virtual ~Collectee() = default;
    virtual void OnCollected(Collector* collector) = 0;
};

}  // namespace Tovric
