/*
 * Parses JSON entries of a bundle and redirects their template references to the bundle's own
 * copies. ReadDocument parses an entry and PointAtBundle walks it; for a reference the bundle
 * holds, PrefabOf reads that entry the same way and registers it with SceneLoader. Inner templates
 * are therefore registered before the documents that use them. One Reading is shared by the whole
 * recursion of a public call.
 */
#include "engine/bundles/BundleDocuments.h"

#include <set>

#include "engine/bundles/BundleError.h"
#include "engine/scene/SceneLoader.h"

namespace eng {

using nlohmann::json;

namespace {

std::string Where(const Bundle& bundle, const std::string& entry) {
    return "bundle '" + bundle.info.Label() + "', entry '" + entry + "'";
}

// For example "bundle:levels.hd/prefabs/Tree.json" for variant "hd" of bundle "levels".
std::string PrefabKey(const Bundle& bundle, const std::string& entry) {
    return "bundle:" + bundle.info.Label() + "/" + entry;
}

// The templates being built (to catch one that contains itself) and those built by this read.
struct Reading {
    // The chain from the outermost template to the current one, not all those seen.
    std::set<std::string> opening;
    std::set<std::string> built;
};

SceneObject* PrefabOf(const Bundle& bundle, const std::string& entry, Reading& reading);

void PointAtBundle(json& node, const Bundle& bundle, Reading& reading) {
    if (node.is_object()) {
        auto it = node.find("prefab");
        if (it != node.end() && it->is_string() && bundle.Contains(it->get<std::string>())) {
            const std::string entry = it->get<std::string>();
            if (!reading.built.count(entry)) PrefabOf(bundle, entry, reading);
            *it = PrefabKey(bundle, entry);
        }
        // The other values are walked whether or not the node was a reference.
        for (auto& [key, value] : node.items())
            if (key != "prefab") PointAtBundle(value, bundle, reading);
    } else if (node.is_array()) {
        for (json& e : node) PointAtBundle(e, bundle, reading);
    }
}

json ReadDocument(const Bundle& bundle, const std::string& entry, Reading& reading) {
    json doc;
    // Only JSON errors are wrapped, as a failed read already names bundle and entry.
    try {
        doc = json::parse(bundle.ReadText(entry));
    } catch (const json::exception& e) {
        throw BundleError(Where(bundle, entry) + ": not valid JSON: " + e.what());
    }
    PointAtBundle(doc, bundle, reading);
    return doc;
}

SceneObject* PrefabOf(const Bundle& bundle, const std::string& entry, Reading& reading) {
    // If A uses B and B uses A, the second insert of A fails here. Using B twice side by side is
    // fine, since B leaves `opening` once built.
    if (!reading.opening.insert(entry).second)
        throw BundleError(Where(bundle, entry) + ": the template contains itself");
    json doc = ReadDocument(bundle, entry, reading);
    SceneObject* prefab = SceneLoader::AddPrefab(PrefabKey(bundle, entry), doc);
    reading.opening.erase(entry);
    reading.built.insert(entry);
    return prefab;
}

}  // namespace

json ReadBundleDocument(const Bundle& bundle, const std::string& entry) {
    Reading reading;
    return ReadDocument(bundle, entry, reading);
}

SceneObject* BundlePrefab(const Bundle& bundle, const std::string& entry) {
    Reading reading;
    return PrefabOf(bundle, entry, reading);
}

}  // namespace eng
