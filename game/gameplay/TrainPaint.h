#pragma once
// Paints the player's cars in a train's colours. The car looks (prefabs/look/HeadCar.json and
// Wagon.json) name their coloured parts: the head car's Body and Roof take the engine colour,
// its Cabin and Nose the trim; a wagon's Body the wagon colour and its Cargo the load's. Wheels
// and shadows keep theirs.
#include "engine/core/SceneObject.h"
#include "game/persistence/TrainCatalog.h"

namespace Tovric {

class PlayerController;

struct TrainPaint {
    enum class Car { Head, Wagon };
    static void Paint(eng::SceneObject& car, Car kind, const TrainLook& look);
    // The head car and every wagon, hidden ones included.
    static void Paint(PlayerController& controller, const TrainLook& look);
};

}  // namespace Tovric
