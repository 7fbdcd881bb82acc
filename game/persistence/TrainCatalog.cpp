/*
 * Holds the fixed table of trains and answers look-ups in it. Build makes the table on the first
 * call of All, and the other methods go through All, so they share one list that is not changed
 * afterwards. Find and OnPage hand out pointers into that list, which stay valid as long as it
 * does. The save rules take their allowed ids from here, so removing a train makes a save that
 * names it fail its check.
 */
#include "game/persistence/TrainCatalog.h"

namespace Tovric {

namespace {

// Alpha is fixed at 1, so a row states only red, green and blue.
constexpr glm::vec4 C(float r, float g, float b) {
    return {r, g, b, 1};
}

// The first train is the look the game always had: a red engine with a yellow cabin pulling
// blue wagons loaded in orange. The others keep to that pattern (engine, trim, wagon, load) in
// colours of their own, the engine's the one on the store card.
std::vector<TrainInfo> Build() {
    using P = TrainStoreSubPanelType;
    // Row order carries meaning: the first row is the train everyone owns, and OnPage keeps the
    // order of the rows. Owned ids are saved in a comma-separated list, so an id must not contain
    // a comma. Ids must also differ, as Find stops at the first match. Moving a train off
    // GoldPiece makes a piece count already saved for it break the rule for counts.
    return {
        {"red_express",
         "Red Express",
         P::GoldRandom,
         {C(0.93f, 0.27f, 0.22f), C(1, 0.84f, 0.28f), C(0.22f, 0.56f, 0.96f), C(1, 0.62f, 0.2f)}},
        {"blue_comet",
         "Blue Comet",
         P::GoldRandom,
         {C(0.3f, 0.55f, 1), C(0.95f, 0.95f, 1), C(0.16f, 0.3f, 0.62f), C(1, 0.85f, 0.3f)}},
        {"sun_runner",
         "Sun Runner",
         P::GoldRandom,
         {C(1, 0.8f, 0.2f), C(0.95f, 0.45f, 0.15f), C(0.98f, 0.62f, 0.18f), C(0.55f, 0.3f, 0.12f)}},
        {"green_arrow",
         "Green Arrow",
         P::GoldRandom,
         {C(0.35f, 0.85f, 0.4f), C(0.96f, 0.96f, 0.9f), C(0.2f, 0.55f, 0.3f), C(0.95f, 0.8f, 0.35f)}},
        {"rose_liner",
         "Rose Liner",
         P::GoldRandom,
         {C(1, 0.5f, 0.75f), C(1, 0.92f, 0.96f), C(0.85f, 0.35f, 0.6f), C(0.7f, 0.9f, 1)}},
        {"night_owl",
         "Night Owl",
         P::GoldRandom,
         {C(0.6f, 0.45f, 1), C(1, 0.86f, 0.35f), C(0.3f, 0.24f, 0.55f), C(0.75f, 0.7f, 0.95f)}},
        {"coal_baron",
         "Coal Baron",
         P::GoldPiece,
         {C(0.42f, 0.42f, 0.48f), C(0.9f, 0.3f, 0.2f), C(0.3f, 0.3f, 0.34f), C(0.12f, 0.12f, 0.14f)}},
        {"copper_pot",
         "Copper Pot",
         P::GoldPiece,
         {C(0.88f, 0.52f, 0.28f), C(0.98f, 0.85f, 0.55f), C(0.62f, 0.36f, 0.2f), C(0.45f, 0.75f, 0.65f)}},
        {"mint_flyer",
         "Mint Flyer",
         P::GoldPiece,
         {C(0.55f, 0.95f, 0.8f), C(1, 1, 1), C(0.3f, 0.72f, 0.6f), C(1, 0.72f, 0.78f)}},
        {"ice_hopper",
         "Ice Hopper",
         P::GoldPiece,
         {C(0.75f, 0.9f, 1), C(0.35f, 0.55f, 0.9f), C(0.55f, 0.75f, 0.95f), C(0.95f, 0.98f, 1)}},
        {"cherry_bolt",
         "Cherry Bolt",
         P::GoldPiece,
         {C(0.85f, 0.12f, 0.3f), C(0.98f, 0.9f, 0.9f), C(0.6f, 0.08f, 0.2f), C(0.35f, 0.75f, 0.3f)}},
        {"lime_zip",
         "Lime Zip",
         P::GoldPiece,
         {C(0.7f, 0.95f, 0.25f), C(0.15f, 0.2f, 0.2f), C(0.45f, 0.7f, 0.18f), C(1, 0.9f, 0.3f)}},
        {"gold_rush",
         "Gold Rush",
         P::TreasureChest,
         {C(1, 0.72f, 0.1f), C(0.55f, 0.2f, 0.1f), C(0.85f, 0.58f, 0.1f), C(1, 0.88f, 0.4f)}},
        {"ruby_royal",
         "Ruby Royal",
         P::TreasureChest,
         {C(0.7f, 0.08f, 0.15f), C(1, 0.8f, 0.25f), C(0.5f, 0.05f, 0.12f), C(1, 0.8f, 0.25f)}},
        {"jade_star",
         "Jade Star",
         P::TreasureChest,
         {C(0.12f, 0.6f, 0.45f), C(0.95f, 0.85f, 0.45f), C(0.08f, 0.42f, 0.32f), C(0.85f, 0.95f, 0.85f)}},
        {"deep_sea",
         "Deep Sea",
         P::TreasureChest,
         {C(0.15f, 0.3f, 0.75f), C(0.4f, 0.9f, 0.95f), C(0.1f, 0.2f, 0.5f), C(0.95f, 0.95f, 1)}},
        {"plum_duke",
         "Plum Duke",
         P::TreasureChest,
         {C(0.55f, 0.22f, 0.62f), C(1, 0.82f, 0.3f), C(0.38f, 0.14f, 0.45f), C(0.9f, 0.75f, 0.95f)}},
        {"pearl_mist",
         "Pearl Mist",
         P::TreasureChest,
         {C(0.93f, 0.92f, 0.96f), C(0.6f, 0.75f, 0.9f), C(0.8f, 0.8f, 0.86f), C(1, 0.75f, 0.8f)}},
    };
}

}  // namespace

const std::vector<TrainInfo>& TrainCatalog::All() {
    // Built inside the function, so code that runs during static initialisation of another source
    // file still gets a finished table.
    static const std::vector<TrainInfo> trains = Build();
    return trains;
}

const TrainInfo& TrainCatalog::First() {
    // Needs at least one row in the table, as front() of an empty vector is undefined.
    return All().front();
}

const TrainInfo* TrainCatalog::Find(const std::string& id) {
    for (const auto& t : All())
        if (t.id == id) return &t;
    return nullptr;
}

std::vector<const TrainInfo*> TrainCatalog::OnPage(TrainStoreSubPanelType page) {
    std::vector<const TrainInfo*> out;
    // Bound by reference so that the addresses pushed are those of the shared rows, not of a loop
    // copy that dies at the end of each turn.
    for (const auto& t : All())
        if (t.page == page) out.push_back(&t);
    return out;
}

std::vector<std::string> TrainCatalog::Ids() {
    std::vector<std::string> ids;
    for (const auto& t : All()) ids.push_back(t.id);
    return ids;
}

}  // namespace Tovric
