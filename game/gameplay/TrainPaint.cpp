/*
 * Recolours cars by the names of the objects that hold their meshes. The controller overload
 * passes the head and then each wagon to the object overload, which asks PartColour about every
 * mesh it finds. Cars made after the call are not painted, so it has to follow their creation.
 */
#include "game/gameplay/TrainPaint.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"

namespace Tovric {

namespace {

// Returns a pointer into look, valid only as long as look is; null leaves the part's colour alone.
// Kind is tested first because "Body" names a part of both cars.
const glm::vec4* PartColour(const std::string& part, TrainPaint::Car kind, const TrainLook& look) {
    if (kind == TrainPaint::Car::Head) {
        if (part == "Body" || part == "Roof") return &look.headBody;
        if (part == "Cabin" || part == "Nose") return &look.headTrim;
        return nullptr;
    }
    if (part == "Body") return &look.wagonBody;
    if (part == "Cargo") return &look.wagonCargo;
    return nullptr;
}

}  // namespace

void TrainPaint::Paint(eng::SceneObject& car, Car kind, const TrainLook& look) {
    for (eng::MeshRenderer* mesh : car.GetComponentsInChildren<eng::MeshRenderer>(true))
        if (const glm::vec4* colour = PartColour(mesh->GetObject()->Name(), kind, look)) mesh->color = *colour;
}

void TrainPaint::Paint(PlayerController& controller, const TrainLook& look) {
    if (controller.mTrainHead) Paint(*controller.mTrainHead->GetObject(), Car::Head, look);
    for (const auto& wagon : controller.mTrainWeagons)
        if (wagon) Paint(*wagon->GetObject(), Car::Wagon, look);
}

}  // namespace Tovric
