#pragma once
// A car that collects what it runs into (the linked head car); see Collectee.
namespace Tovric {

class Collectee;

class Collector {
public:
    virtual ~Collector() = default;
    virtual void OnCollect(Collectee* collectee) = 0;
};

}  // namespace Tovric
