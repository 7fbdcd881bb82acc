// One frame of a level's worth of trigger volumes: still pickups in a grid (up to 8000), a
// train of a head car and nine wagons running through them, and a few tweens and animators
// playing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kCars = 10;

// Pickup i goes to column i % side and row i / side, two units apart, so with a side of 20 pickup
// 45 stands at x 10, z 4. The train comes back head first, and its pointers are used only while
// the engine passed in lives.
std::vector<eng::SceneObject*> Level(eng::Engine& engine, int pickups, int side) {
    for (int i = 0; i < pickups; ++i) {
        auto* o = engine.CreateObject("Pickup");
        o->GetTransform().SetPosition({float(i % side) * 2, 0, float(i / side) * 2});
        auto* c = o->AddComponent<eng::SphereCollider>();
        c->radius = 0.8f;
        c->isTrigger = true;
    }
    std::vector<eng::SceneObject*> train;
    for (int i = 0; i < kCars; ++i) {
        auto* car = engine.CreateObject(i == 0 ? "Head" : "Wagon");
        if (i == 0) car->SetTag("TrainHead");
        car->AddComponent<eng::BoxCollider>()->size = {1, 1, 2};
        train.push_back(car);
    }
    return train;
}

// The trigger pass alone, and the whole frame around it.
template <bool kWholeFrame>
void BM_TriggerPass(benchmark::State& state) {
    eng::Engine engine;
    const int pickups = static_cast<int>(state.range(0));
    const int side = 20;
    const std::vector<eng::SceneObject*> train = Level(engine, pickups, side);
    auto& world = engine.GetSystem<eng::PhysicsWorld>();
    float z = 0;
    for (auto _ : state) {
        z += 0.1f;
        // The head starts over once it is past the last row: 100 pickups make 5 rows and a wrap
        // after z 10, 8000 make 400 rows and a wrap after z 800.
        if (z > float(pickups / side) * 2) z = 0;
        // Car i trails the head by 2.5 * i, so the last wagon is 22.5 behind it; x 7 runs midway
        // between the columns at 6 and 8.
        for (int i = 0; i < kCars; ++i) train[i]->GetTransform().SetPosition({7, 0, z - 2.5f * float(i)});
        if constexpr (kWholeFrame)
            engine.Step(1.0f / 60);
        else
            world.OnTriggers();
    }
    state.SetItemsProcessed(state.iterations() * pickups);
}
BENCHMARK(BM_TriggerPass<false>)->Name("TriggerPassOnly")->Arg(100)->Arg(500)->Arg(2000)->Arg(8000);
BENCHMARK(BM_TriggerPass<true>)->Name("FrameWithTriggers")->Arg(100)->Arg(500)->Arg(2000)->Arg(8000);

void BM_TweensAndAnimators(benchmark::State& state) {
    eng::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = engine.CreateObject("Coin");
        eng::Tween::Move(o, {0, 5, 0}, 0.5f).SetLoops(-1);
        // The trigger is set once and used up, so "win" lasts about 30 steps of 1/60 s and the
        // rest of the run measures animators in "Idle".
        o->AddComponent<eng::Animator>()->SetTrigger("win");
    }
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensAndAnimators)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
