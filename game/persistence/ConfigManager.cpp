#include "game/persistence/ConfigManager.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Startup.h"
#include "engine/scene/FieldVisitor.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/FirstRunData.h"
#include "game/persistence/NumberText.h"

namespace Tovric {

namespace {

template <class T>
T& Required(const char* what) {
    T* t = T::instance();
    if (!t) throw std::runtime_error(std::string("ConfigManager needs a ") + what + " in the scene");
    return *t;
}

std::string Where(const eng::TextAsset& table, size_t index) {
    return "'" + table.path + "' line " + std::to_string(index + 1);
}

}  // namespace

void ConfigManager::Visit(eng::FieldVisitor& v) {
    v.Field("commonConfig", commonConfig);
    v.Field("stageConfig", stageConfig);
}

std::vector<std::string> ConfigManager::getAllLine(const std::string& file) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf; (lf = file.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(file.substr(start, lf - start));
    lines.push_back(file.substr(start));
    return lines;
}

std::vector<std::string> ConfigManager::SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

const std::vector<int32_t>* ConfigManager::GetStageConfig(int stageNo, int32_t stageKind) const {
    for (size_t i = 0; i < stageData.size(); ++i) {
        const auto& row = stageData[i];
        if (row.size() < 2) throw std::runtime_error(Where(stageConfig, i) + ": a stage row needs its number and kind");
        if (row[0] == stageNo && row[1] == stageKind) return &row;
    }
    return nullptr;
}

std::optional<int32_t> ConfigManager::CommonValue(const std::string& key) const {
    auto it = mCommon.find(key);
    if (it == mCommon.end()) return std::nullopt;
    return it->second;
}

void ConfigManager::Start() {
    if (!IsInstance()) return;
    try {
        DataManager& data = Required<DataManager>("DataManager");
        for (const auto& group : SavedValues::Groups()) FirstRunData::Prepare(data, group);
        if (commonConfig.Present()) ReadCommonConfig();
        if (stageConfig.Present()) ReadStageConfig();
    } catch (const std::exception& e) {
        // The step stops here, as it always has; without its data the game cannot start, so
        // say so rather than wait at the loading bar for a level that never comes.
        eng::Startup::Fail(e.what());
        throw;
    }
}

void ConfigManager::ReadCommonConfig() {
    const auto lines = getAllLine(commonConfig.text);
    try {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto fields = SplitFields(lines[i]);
            if (fields.size() >= 2) {
                try {
                    mCommon[fields[0]] = NumberText::ParseInt32(fields[1]);
                } catch (const std::exception& e) {
                    throw std::runtime_error(Where(commonConfig, i) + ": " + e.what());
                }
            }
            eng::Log::Info("【通用配置内容" + std::to_string(i) + "】" + lines[i]);
        }
    } catch (...) {
        mCommonRead = true;
        TuningRead.Invoke();
        throw;
    }
    mCommonRead = true;
    TuningRead.Invoke();
}

void ConfigManager::ReadStageConfig() {
    const auto lines = getAllLine(stageConfig.text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The line feed that ends the last row leaves one empty line behind.
        if (i + 1 == lines.size() && lines[i].empty()) return;
        std::vector<int32_t> row;
        try {
            for (const auto& field : SplitFields(lines[i])) row.push_back(NumberText::ParseInt32(field));
        } catch (const std::exception& e) {
            eng::Log::Error("stage table " + Where(stageConfig, i) + " is not a list of integers (" + e.what() +
                            "): '" + lines[i] + "'; reading stops there");
            return;
        }
        stageData.push_back(std::move(row));
    }
}

}  // namespace Tovric
