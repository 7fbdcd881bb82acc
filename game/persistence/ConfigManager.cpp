#include "game/persistence/ConfigManager.h"

#include <iterator>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Startup.h"
#include "engine/scene/FieldVisitor.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/FirstRunData.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/SaveCodec.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

template <class T>
T& Required(const char* what) {
    // Turns a missing singleton into an exception that names it, which Start then reports as the
    // reason for the failure.
    T* t = T::instance();
    if (!t) throw std::runtime_error(std::string("ConfigManager needs a ") + what + " in the scene");
    return *t;
}

std::string Where(const eng::TextAsset& table, size_t index) {
    return "'" + table.path + "' line " + std::to_string(index + 1);
}

struct Range {
    int32_t min;
    int32_t max;
};

void RequireInRange(int32_t value, Range range, const std::string& where) {
    if (value < range.min || value > range.max)
        throw std::runtime_error(where + ": is " + std::to_string(value) + ", outside " + std::to_string(range.min) +
                                 " to " + std::to_string(range.max));
}

// The common table's keys the game reads, and what each can be used as: a value outside would
// pass the start and then fail at every pickup (a divisor of 0 or less) or never show a hint.
struct CommonKey {
    const std::string& key;
    Range range;
};
const CommonKey kCommonKeys[] = {
    {StringManager::CollectTreeIncreaseCarriage, {1, INT32_MAX}},  // points per wagon shown
    {StringManager::GoldStageProbability, {0, 100}},               // percent
    {StringManager::ResurrectionPageRules, {0, 100}},              // percent
    {StringManager::GuideAnimation, {0, 3600}},                    // idle seconds before the hint
    {StringManager::StoreDrawPrice, {0, INT32_MAX}},               // gold a draw in the store costs
    {StringManager::StorePiecesPerTrain, {1, 1000}},               // pieces that make a piece train
};

// The stage table's columns, in order; a row has exactly these.
struct StageColumn {
    const char* name;
    Range range;
};
const StageColumn kStageColumns[] = {
    {"stage number", {1, INT32_MAX}},
    {"stage kind", {1, 2}},  // a normal or a gold stage (BattleStageType)
    {"pass score", {0, INT32_MAX}},
    {"gold chance", {-1, 100}},  // percent; -1: never
};

// A byte order mark would glue itself to the first key or number and make it unreadable (a
// common key silently ignored): refused with the reason, not as a strange value.
void RefuseByteOrderMark(const eng::TextAsset& table) {
    if (table.text.starts_with(SaveCodec::kByteOrderMark))
        throw std::runtime_error(Where(table, 0) +
                                 ", field 1: the file begins with a byte order mark (EF BB BF); save it as UTF-8 "
                                 "without one");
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
    // Whatever follows the last line feed is added even when empty, so "a\nb\n" gives "a", "b" and
    // "".
    lines.push_back(file.substr(start));
    return lines;
}

std::vector<std::string> ConfigManager::SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    // The rest after the last comma is always a field, so "a," gives "a" and an empty one, and a
    // result is never empty.
    fields.push_back(line.substr(start));
    return fields;
}

const std::vector<int32_t>* ConfigManager::GetStageConfig(int stageNo, int32_t stageKind) const {
    for (size_t i = 0; i < stageData.size(); ++i) {
        const auto& row = stageData[i];
        // Checked row by row during the search, so a short row throws only if no earlier row
        // matched.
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
        RefuseByteOrderMark(commonConfig);
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto fields = SplitFields(lines[i]);
            if (fields.size() >= 2) {
                int32_t value = 0;
                try {
                    value = NumberText::ParseInt32(fields[1]);
                } catch (const std::exception& e) {
                    throw std::runtime_error(Where(commonConfig, i) + ": " + e.what());
                }
                for (const CommonKey& known : kCommonKeys)
                    if (fields[0] == known.key)
                        RequireInRange(value, known.range, Where(commonConfig, i) + ", field 2 ('" + known.key + "')");
                mCommon[fields[0]] = value;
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
    RefuseByteOrderMark(stageConfig);
    const auto lines = getAllLine(stageConfig.text);
    constexpr size_t kColumns = std::size(kStageColumns);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The line feed that ends the last row leaves one empty line behind.
        if (i + 1 == lines.size() && lines[i].empty()) return;
        // A damaged row is refused here, at start, naming its line and field: read on, it
        // would only surface as a level that cannot be found ("Scene '-1'").
        const auto fields = SplitFields(lines[i]);
        if (fields.size() != kColumns)
            throw std::runtime_error(
                Where(stageConfig, i) + ": " + std::to_string(fields.size()) +
                " fields, a stage row has 4 (stage number, stage kind, pass score, gold chance): '" + lines[i] + "'");
        std::vector<int32_t> row;
        for (size_t c = 0; c < kColumns; ++c) {
            const std::string where =
                Where(stageConfig, i) + ", field " + std::to_string(c + 1) + " (" + kStageColumns[c].name + ")";
            try {
                row.push_back(NumberText::ParseInt32(fields[c]));
            } catch (const std::exception& e) {
                throw std::runtime_error(where + ": " + e.what());
            }
            RequireInRange(row.back(), kStageColumns[c].range, where);
        }
        stageData.push_back(std::move(row));
    }
}

}  // namespace Tovric
