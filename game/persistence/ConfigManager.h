#pragma once
// Prepares all data at start: the player's data groups (created on a first run, loaded from
// their save files otherwise) and the two tuning tables shipped with the game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TextAsset.h"
#include "game/shell/Singleton.h"
#include "game/stage/BattleStageType.h"

namespace Tovric {

class ConfigManager : public Singleton<ConfigManager> {
    ENG_COMPONENT(ConfigManager)
public:
    // "key,value" lines; may be absent.
    eng::TextAsset commonConfig;
    // One line of integers per stage: number, BattleStageType value, unused, gold chance in
    // percent (-1: never), then anything; may be absent.
    eng::TextAsset stageConfig;

    // Splits at line feeds only; a carriage return stays at the end of its line. An empty
    // text is one empty line.
    static std::vector<std::string> getAllLine(const std::string& file);
    // Splits at every comma; quotes mean nothing and fields are not trimmed.
    static std::vector<std::string> SplitFields(const std::string& line);

    // The first stage row with this number and kind, or null.
    const std::vector<int32_t>* GetStageConfig(int stageNo, BattleStageType stageType) const;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void ReadCommonConfig();
    void ReadStageConfig();

    std::vector<std::vector<int32_t>> stageData;
};

}  // namespace Tovric
