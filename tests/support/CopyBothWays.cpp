#include "tests/support/CopyBothWays.h"

#include <map>

#include "engine/scene/ObjectCopy.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWriter.h"

namespace test {

using nlohmann::json;

BothCopies CopyBothWays(eng::SceneObject* original, const eng::BuildTarget& target) {
    BothCopies both;
    auto plan = eng::CopyPlan::Record(original);
    both.hadPlan = plan != nullptr;
    try {
        if (plan) both.planned = plan->Build(target);
    } catch (const std::exception& e) {
        both.plannedError = e.what();
    }
    try {
        const std::string file = "copy of '" + original->Name() + "'";
        both.written = eng::BuildObjects(eng::WriteObjects({original}, true), file, target, true).objects.front();
    } catch (const std::exception& e) {
        both.writtenError = e.what();
    }
    return both;
}

namespace {

void Renumber(json& j, const std::map<long, std::string>& places) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if ((key == "id" || key == "parent" || key == "ref" || key == "target") && it->is_number_integer()) {
                if (auto p = places.find(it->get<long>()); p != places.end()) *it = p->second;
            } else {
                Renumber(*it, places);
            }
        }
    } else if (j.is_array()) {
        for (json& e : j) Renumber(e, places);
    }
}

}  // namespace

json CopyDocument(eng::SceneObject* copy) {
    json doc = eng::WriteObjects({copy}, true);
    std::map<long, std::string> places;
    for (const json& o : doc["objects"]) places[o["id"].get<long>()] = "#" + std::to_string(places.size());
    Renumber(doc, places);
    return doc;
}

}  // namespace test
