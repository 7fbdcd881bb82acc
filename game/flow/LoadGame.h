#pragma once
// The loading scene's component: turns the overlay's progress bar on and asks for the main UI
// scene, which takes over from there.
#include "game/shell/Singleton.h"

namespace Tovric {

class LoadGame : public Singleton<LoadGame> {
    ENG_COMPONENT(LoadGame)
public:
    static constexpr const char* kMainUiScene = "Scenes/MainUI";

    float mSpeed = 10;  // copied into the overlay's fill speed

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace Tovric
