#pragma once
// How trains become the player's. The draw page sells a random train not owned yet for the
// draw price; each won gold stage pays a piece of the first piece train not finished, which is
// the player's once its pieces are all there; the treasure chest's train reward gives the next
// chest train not owned yet. Every train won is saved at once and reported with the gold left.
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/TrainCatalog.h"

namespace Tovric {

class TrainStore {
public:
    static constexpr int kDefaultDrawPrice = 300;
    static constexpr int kDefaultPiecesPerTrain = 5;

    // From the common table ("store_draw_price", "store_pieces_per_train"; start-up refuses a
    // price below 0 or fewer than one piece), or the defaults before it is read or without them.
    static int DrawPrice();
    static int PiecesPerTrain();

    // The trains of a page the player does not own yet, in card order.
    static std::vector<const TrainInfo*> NotOwned(TrainStoreSubPanelType page);
    // Enough gold, and a train left on the draw page.
    static bool CanDraw();
    // Pays the price and gives a random train of the draw page that is not owned yet; nothing
    // changes, and null comes back, when the draw is not possible.
    static const TrainInfo* Draw();

    struct PieceGrant {
        const TrainInfo* train = nullptr;
        int pieces = 0;  // held now, this one included
        int needed = 0;  // for the whole train
        bool completed = false;
    };
    // The piece train that pieces go to now: the first of its page not owned yet.
    static const TrainInfo* NextPieceTrain();
    // One piece of NextPieceTrain, which becomes the player's with its last piece; nothing once
    // every piece train is owned.
    static std::optional<PieceGrant> GrantPiece();

    // The next chest train not owned yet, now owned; null when the player has them all.
    static const TrainInfo* UnlockChestTrain();

    // Every train of the catalogue is the player's.
    static bool AllOwned();

private:
    static void Unlock(const TrainInfo& train);
};

}  // namespace Tovric
