/*
 * Tries a prefab path first, then the ids of the document, then live objects if allowed, and fails
 * at the reference when none of them answers.
 */
#include "engine/scene/RefResolver.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"

namespace eng {

SceneObject* RefResolver::Resolve(const JsonField& ref) const {
    if (!ref.Json().is_object()) ref.Expected("{\"ref\": id}, {\"prefab\": path} or null");
    if (auto prefab = ref.Find("prefab")) {
        if (!prefab->Json().is_string()) ref.Fail("\"prefab\" must be a path");
        try {
            return SceneLoader::Prefab(prefab->String());
        } catch (const std::exception& e) {
            prefab->Fail(e.what());
        }
    }
    auto id = ref.Find("ref");
    if (!id || !id->Json().is_number_integer()) ref.Expected("{\"ref\": id}, {\"prefab\": path} or null");
    const long target = id->Json().get<long>();
    // Document ids win over live ones: when object 7 is copied under its own id, a reference to 7
    // inside the copy reaches the copy.
    if (auto it = ids.find(target); it != ids.end()) return it->second;
    if (fallBackToLiveObjects)
        if (SceneObject* o = Engine::Current().FindObjectById(int(target))) return o;
    ref.Fail("no object with id " + std::to_string(target));
}

}  // namespace eng
