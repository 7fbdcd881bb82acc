#pragma once
// What goes into a bundle: the asset files asked for and, unless told otherwise, every template
// file they reference ({"prefab": path}), followed through templates that reference others.
#include <string>
#include <utility>
#include <vector>

namespace bundlegen {

// Entry path (relative to assets/) and content, in the order found. Throws std::runtime_error
// naming the file that is missing, unreadable or not JSON where a reference was looked for.
std::vector<std::pair<std::string, std::string>> CollectContent(const std::vector<std::string>& paths,
                                                                bool withTemplates);

}  // namespace bundlegen
