/*
 * Gathers the entries of a bundle by working through a list of paths that grows as it is read.
 * CollectContent reads each new path, and TemplateReferences adds the prefab paths found in its
 * JSON to the end of the same list, so templates of templates are reached in turn. Without
 * templates, files are taken as text and not parsed.
 */
#include "tools/bundlegen/BundleContent.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/base/Assets.h"
#include "engine/bundles/BundleManifest.h"

namespace bundlegen {

namespace {

void TemplateReferences(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        if (auto it = node.find("prefab"); it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
        for (const auto& [key, value] : node.items()) TemplateReferences(value, out);
    } else if (node.is_array()) {
        for (const auto& e : node) TemplateReferences(e, out);
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CollectContent(const std::vector<std::string>& paths,
                                                                bool withTemplates) {
    std::vector<std::pair<std::string, std::string>> content;
    std::set<std::string> seen;
    std::vector<std::string> pending(paths.begin(), paths.end());
    // Indexed, with `path` copied, because TemplateReferences appends to `pending` and may move
    // its storage.
    for (size_t i = 0; i < pending.size(); ++i) {
        const std::string path = pending[i];
        // Skips repeats, which also ends the loop when two templates reference each other.
        if (!seen.insert(path).second) continue;
        if (!eng::IsSafeRelativePath(path)) throw std::runtime_error("'" + path + "' is not a path inside assets/");
        std::string text = eng::Assets::ReadText(path);
        if (withTemplates && path.ends_with(".json")) {
            nlohmann::json doc;
            try {
                doc = nlohmann::json::parse(text);
            } catch (const nlohmann::json::exception& e) {
                throw std::runtime_error("'" + path + "' is not valid JSON: " + e.what());
            }
            TemplateReferences(doc, pending);
        }
        content.emplace_back(path, std::move(text));
    }
    return content;
}

}  // namespace bundlegen
