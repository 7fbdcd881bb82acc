/*
 * Picks the train the player gets next and hands it over, by a paid random draw, by collected
 * pieces or from the chest. All three ways choose from NotOwned, which filters a catalogue page by
 * saved ownership, and end in Unlock, which records and reports the train. Nothing is held here
 * between calls: gold, pieces and ownership are read from the save data each time.
 */
#include "game/store/TrainStore.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "game/persistence/ConfigManager.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainsData.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

int CommonOr(const std::string& key, int fallback) {
    const ConfigManager* config = ConfigManager::instance();
    if (!config) return fallback;
    return config->CommonValue(key).value_or(fallback);
}

void Report(const std::string& event, const TrainInfo& train) {
    if (AppsflyerManager* analytics = AppsflyerManager::instance())
        analytics->Tracking_Train(event, train.id, DataManager::Require().Gold());
}

}  // namespace

int TrainStore::DrawPrice() {
    return CommonOr(StringManager::StoreDrawPrice, kDefaultDrawPrice);
}

int TrainStore::PiecesPerTrain() {
    return CommonOr(StringManager::StorePiecesPerTrain, kDefaultPiecesPerTrain);
}

std::vector<const TrainInfo*> TrainStore::NotOwned(TrainStoreSubPanelType page) {
    DataManager& data = DataManager::Require();
    // The list is a local one, so erasing leaves the catalogue alone, and the order is kept, which
    // lets callers take front() as the next train.
    std::vector<const TrainInfo*> left = TrainCatalog::OnPage(page);
    std::erase_if(left, [&](const TrainInfo* t) { return TrainsData::IsOwned(data, t->id); });
    return left;
}

bool TrainStore::CanDraw() {
    return DataManager::Require().Gold() >= DrawPrice() && !NotOwned(TrainStoreSubPanelType::GoldRandom).empty();
}

const TrainInfo* TrainStore::Draw() {
    if (!CanDraw()) return nullptr;
    const auto left = NotOwned(TrainStoreSubPanelType::GoldRandom);
    // CanDraw has just found the page not empty, so there is an entry to pick. The reference is to
    // the train pointed at, not to a slot of the local list.
    const TrainInfo& train = *left[eng::Random::Range(0, static_cast<int>(left.size()))];
    DataManager& data = DataManager::Require();
    // Paid before it is given: a game closed between the two saves costs the price at worst
    // once, and never gives a train for nothing.
    data.RefreshGold(data.Gold() - DrawPrice());
    // A draw reports twice: the draw here, then the unlock from Unlock.
    Report(StringManager::mStoreDraw, train);
    Unlock(train);
    return &train;
}

const TrainInfo* TrainStore::NextPieceTrain() {
    const auto left = NotOwned(TrainStoreSubPanelType::GoldPiece);
    return left.empty() ? nullptr : left.front();
}

std::optional<TrainStore::PieceGrant> TrainStore::GrantPiece() {
    const TrainInfo* train = NextPieceTrain();
    if (!train) return std::nullopt;
    DataManager& data = DataManager::Require();
    // The cap also covers a lowered piece count: with 4 held and 3 now needed, min(5, 3) gives 3
    // and the train is complete.
    PieceGrant grant{train, std::min(TrainsData::Pieces(data, train->id) + 1, PiecesPerTrain()), PiecesPerTrain()};
    // Set before the unlock: if only this step took effect, the train would still be unowned and
    // the next piece would complete it again.
    TrainsData::SetPieces(data, train->id, grant.pieces);
    grant.completed = grant.pieces >= grant.needed;
    if (grant.completed) Unlock(*train);
    return grant;
}

const TrainInfo* TrainStore::UnlockChestTrain() {
    const auto left = NotOwned(TrainStoreSubPanelType::TreasureChest);
    if (left.empty()) return nullptr;
    Unlock(*left.front());
    return left.front();
}

bool TrainStore::AllOwned() {
    DataManager& data = DataManager::Require();
    return std::all_of(TrainCatalog::All().begin(), TrainCatalog::All().end(),
                       [&](const TrainInfo& t) { return TrainsData::IsOwned(data, t.id); });
}

void TrainStore::Unlock(const TrainInfo& train) {
    // When Own returns false nothing is logged or reported.
    if (!TrainsData::Own(DataManager::Require(), train.id)) return;
    eng::Log::Info("train unlocked: " + train.id);
    Report(StringManager::mTrainUnlock, train);
}

}  // namespace Tovric
