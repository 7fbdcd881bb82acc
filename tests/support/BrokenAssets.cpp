#include "tests/support/BrokenAssets.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace test {

std::string CopyShippedAssets(const std::string& dir) {
    const std::string assets = dir + "/assets";
    fs::copy(SourceDir() + "/assets", assets, fs::copy_options::recursive);
    return assets;
}

void SetSetting(const std::string& assets, const char* key, const nlohmann::json& value) {
    auto settings = nlohmann::json::parse(eng::ReadFile(assets + "/settings.json"));
    settings[key] = value;
    WriteText(assets + "/settings.json", settings.dump());
}

std::string LastErrorLine(const std::string& out) {
    const size_t last = out.rfind("quorbel: ");
    if (last == std::string::npos) return "";
    return out.substr(last, out.find('\n', last) - last);
}

}  // namespace test
