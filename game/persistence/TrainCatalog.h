#pragma once
// The trains of the game: the one every player starts with and those the store offers, each
// with the id the save data names it by, the name on its card, the store page that offers it
// and the colours its head car and wagons are painted in on the track. The save data holds ids
// only, so an id never changes once shipped; a name or a colour may.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Tovric {

// The kind of offer a store page holds, and so how its trains are won: drawn at random for
// gold, built from pieces that gold stages pay, or found in the treasure chest.
enum class TrainStoreSubPanelType : int32_t { GoldRandom = 0, GoldPiece = 1, TreasureChest = 2 };

struct TrainLook {
    glm::vec4 headBody;    // the head car's body and roof
    glm::vec4 headTrim;    // its cabin and nose
    glm::vec4 wagonBody;   // each wagon's body
    glm::vec4 wagonCargo;  // and its load
};

struct TrainInfo {
    std::string id;
    std::string name;
    TrainStoreSubPanelType page = TrainStoreSubPanelType::GoldRandom;
    TrainLook look;
};

class TrainCatalog {
public:
    // Page by page in store order, each page's trains in card order.
    static const std::vector<TrainInfo>& All();
    // The train every player owns from the first run: the first card of the draw page.
    static const TrainInfo& First();
    // Null for an id the game does not know.
    static const TrainInfo* Find(const std::string& id);
    static std::vector<const TrainInfo*> OnPage(TrainStoreSubPanelType page);
    static std::vector<std::string> Ids();
};

}  // namespace Tovric
