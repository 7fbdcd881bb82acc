#pragma once
// Reads and writes the data group "Trains" (saved to "Trains.txt"; its values and their rules
// are rows of SavedValues): which trains the player owns ("Owned", their ids comma-separated),
// which one runs on the track ("Selected") and the pieces held of each train built from pieces
// ("Piece.<id>"). The first train of the catalogue is always owned; every writer saves the
// group at once, as every group is saved.
#include <string>
#include <vector>

namespace Tovric {

class DataManager;

class TrainsData {
public:
    static constexpr const char* kGroup = "Trains";

    // In the order they became the player's; the first train always among them.
    static std::vector<std::string> Owned(DataManager& data);
    static bool IsOwned(DataManager& data, const std::string& id);
    // Adds a known train to the owned ones and saves; false when it was owned already.
    static bool Own(DataManager& data, const std::string& id);

    // The train on the track: the saved one while it is owned, else the first train.
    static std::string Selected(DataManager& data);
    static void Select(DataManager& data, const std::string& id);

    static int Pieces(DataManager& data, const std::string& id);
    static void SetPieces(DataManager& data, const std::string& id, int pieces);

private:
    static void Save(DataManager& data);
};

}  // namespace Tovric
