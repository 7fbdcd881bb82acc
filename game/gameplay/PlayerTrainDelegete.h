#pragma once
// The junction steering of the player's train. For now it carries the stop callback, which the
// battle manager fills with the junction-stop sound; the steering itself arrives with the train
// gameplay.
#include <functional>

#include "engine/scene/FieldVisitor.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class PlayerTrainDelegete : public Singleton<PlayerTrainDelegete> {
    ENG_COMPONENT(PlayerTrainDelegete)
public:
    std::function<void()> OnStopAtPos;  // called each time the train stops at a junction
    int mExcludeBranch = 34;            // the lead-in track, never offered at a junction

    void Visit(eng::FieldVisitor& v) override { v.Field("mExcludeBranch", mExcludeBranch); }
};

}  // namespace Tovric
