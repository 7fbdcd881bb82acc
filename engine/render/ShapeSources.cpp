#include "engine/render/ShapeSources.h"

#include <utility>
#include <vector>

#include "engine/base/Guard.h"

namespace eng {

namespace {
std::vector<std::pair<std::string, ShapeSources::Source>>& Sources() {
    static std::vector<std::pair<std::string, ShapeSources::Source>> s;
    return s;
}
}  // namespace

void ShapeSources::Add(const std::string& name, Source source) {
    for (auto& [n, s] : Sources())
        if (n == name) {
            s = std::move(source);
            return;
        }
    Sources().emplace_back(name, std::move(source));
}

void ShapeSources::CollectAll(MeshDrawList& out) {
    // Not a structured binding: clang before 16 cannot capture one in a lambda (scripts/fuzz).
    for (auto& entry : Sources()) Guard::Run("shape source '" + entry.first + "'", [&] { entry.second(out); });
}

}  // namespace eng
