#pragma once
// Prepares all data at start: the player's data groups (created on a first run, loaded from
// their save files otherwise) and the two tuning tables shipped with the game. The managers
// whose tuning the common table holds read it from here (CommonValue) when TuningRead says it
// is ready, so the data layer writes nobody else's fields.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/TextAsset.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class ConfigManager : public Singleton<ConfigManager> {
    ENG_COMPONENT(ConfigManager)
public:
    // "key,value" lines; may be absent.
    eng::TextAsset commonConfig;
    // One line of four integers per stage: number (1 or more), BattleStageType value (1 or 2),
    // pass score (0 or more, not read), gold chance in percent (-1: never); may be absent. A
    // line that is anything else stops the start naming its line and field.
    eng::TextAsset stageConfig;

    // Splits at line feeds only; a carriage return stays at the end of its line. An empty
    // text is one empty line.
    static std::vector<std::string> getAllLine(const std::string& file);
    // Splits at every comma; quotes mean nothing and fields are not trimmed.
    static std::vector<std::string> SplitFields(const std::string& line);

    // The first stage row with this number and kind (a BattleStageType value), or null.
    const std::vector<int32_t>* GetStageConfig(int stageNo, int32_t stageKind) const;
    template <class Kind>
    const std::vector<int32_t>* GetStageConfig(int stageNo, Kind stageKind) const {
        return GetStageConfig(stageNo, static_cast<int32_t>(stageKind));
    }

    // The common table's value for `key` (the last line naming it wins), once read.
    std::optional<int32_t> CommonValue(const std::string& key) const;
    // True once the common table has been read this run (as far as it could be read).
    bool CommonRead() const { return mCommonRead; }
    // Raised once the common table has been read, also when a bad line ended the reading: the
    // lines before it still count.
    static inline eng::Event<> TuningRead;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void ReadCommonConfig();
    void ReadStageConfig();

    std::vector<std::vector<int32_t>> stageData;
    std::map<std::string, int32_t> mCommon;
    bool mCommonRead = false;
};

}  // namespace Tovric
