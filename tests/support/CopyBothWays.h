#pragma once
// Copies an object tree twice, from its recorded copy plan and through its written document
// (the way every copy was made before plans), so that a test can require the two to be equal.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/SceneBuilder.h"

namespace test {

struct BothCopies {
    eng::SceneObject* planned = nullptr;  // null when that copy failed: see the error
    eng::SceneObject* written = nullptr;
    std::string plannedError, writtenError;
    bool hadPlan = false;  // false: the tree holds something a plan does not copy
};
BothCopies CopyBothWays(eng::SceneObject* original, const eng::BuildTarget& target);

// The copy's document with the ids of the copy's own objects replaced by their places in it
// ("#0" the root, "#1" the next...) wherever an id names one, so that two copies of one tree
// compare equal while references outside them still name the same objects.
nlohmann::json CopyDocument(eng::SceneObject* copy);

}  // namespace test
