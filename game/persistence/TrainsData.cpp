/*
 * Keeps the player's trains as text in the data tree and turns it into ids and counts on each
 * call, with no state of its own. Reads fill gaps without saving: Owned adds the first train when
 * the list lacks it, and Selected falls back to that train. Writers check the id first, then
 * change the tree, then save the whole group, so a refused id changes nothing.
 */
#include "game/persistence/TrainsData.h"

#include <algorithm>
#include <stdexcept>

#include "game/persistence/DataManager.h"
#include "game/persistence/SavedValues.h"
#include "game/persistence/TrainCatalog.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

const std::string kOwned = std::string(TrainsData::kGroup) + ".Owned";
const std::string kSelected = std::string(TrainsData::kGroup) + ".Selected";
const std::string kPiece = std::string(TrainsData::kGroup) + ".Piece.";

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        // With no further comma, min turns npos into the list's end; start then becomes size + 1
        // and the loop stops. Empty parts are dropped: "a,,b" gives "a" and "b", and "" gives an
        // empty result.
        const size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) out.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

const TrainInfo& Known(const std::string& id) {
    const TrainInfo* train = TrainCatalog::Find(id);
    if (!train) throw std::invalid_argument("there is no train '" + id + "'");
    return *train;
}

}  // namespace

std::vector<std::string> TrainsData::Owned(DataManager& data) {
    const DataItemPtr item = data.GetDataItemDeep(kOwned);
    std::vector<std::string> owned = Split(item ? item->mValue : "");
    if (std::find(owned.begin(), owned.end(), TrainCatalog::First().id) == owned.end())
        owned.insert(owned.begin(), TrainCatalog::First().id);
    return owned;
}

bool TrainsData::IsOwned(DataManager& data, const std::string& id) {
    const auto owned = Owned(data);
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool TrainsData::Own(DataManager& data, const std::string& id) {
    Known(id);
    std::vector<std::string> owned = Owned(data);
    if (std::find(owned.begin(), owned.end(), id) != owned.end()) return false;
    owned.push_back(id);
    // The joined list includes a first train that Owned had to add, so this write stores that one
    // too.
    data.AddData(kOwned, Join(owned), "");
    Save(data);
    return true;
}

std::string TrainsData::Selected(DataManager& data) {
    const DataItemPtr item = data.GetDataItemDeep(kSelected);
    if (item && TrainCatalog::Find(item->mValue) && IsOwned(data, item->mValue)) return item->mValue;
    return TrainCatalog::First().id;
}

void TrainsData::Select(DataManager& data, const std::string& id) {
    if (!IsOwned(data, Known(id).id)) throw std::invalid_argument("train '" + id + "' is not the player's");
    data.AddData(kSelected, id, "");
    Save(data);
}

int TrainsData::Pieces(DataManager& data, const std::string& id) {
    // Both look-ups here must succeed, so the "Trains" group and its "Piece" row have to keep
    // these names in SavedValues.
    const SavedGroup& group = *SavedValues::Find(kGroup);
    const DataItemPtr item = data.GetDataItemDeep(kPiece + id);
    // With no saved count the result is 0, whatever the id; a saved one throws when its text or
    // its name breaks the rule.
    return group.ReadCount(*group.Find("Piece"), id, item ? &item->mValue : nullptr);
}

void TrainsData::SetPieces(DataManager& data, const std::string& id, int pieces) {
    if (Known(id).page != TrainStoreSubPanelType::GoldPiece)
        throw std::invalid_argument("train '" + id + "' is not built from pieces");
    // A count of -3 is stored as "0", because the rule for counts starts at 0 and a negative one
    // would fail the check on loading.
    data.AddData(kPiece + id, std::to_string(std::max(pieces, 0)), "");
    Save(data);
}

void TrainsData::Save(DataManager& data) {
    data.SaveDataItem(kGroup, StringManager::mTrainsFile);
}

}  // namespace Tovric
