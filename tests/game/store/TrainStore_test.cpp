// How trains become the player's, and the Trains group that remembers it: the draw and its
// price, the pieces of gold stages, the chest's train, a save folder from before the group
// existed and a damaged group file.
#include "game/store/TrainStore.h"

#include <filesystem>

#include "game/persistence/TrainsData.h"
#include "tests/game/persistence/PersistenceTest.h"

namespace fs = std::filesystem;

namespace {

using Tovric::TrainCatalog;
using Tovric::TrainsData;
using Tovric::TrainStore;
using Page = Tovric::TrainStoreSubPanelType;

// Runs the train store against real save files: Boot brings up the data, an action changes gold,
// owned trains or pieces, and Relaunch followed by Boot shows what a later launch finds on disk.
// Memory is read through TrainsData and the file through SavedValue, so a value that was not
// written is noticed. The later tests write Trains.txt by hand: Group turns a short spec into the
// group's JSON, which is encrypted like a real save so that only its contents can be refused. A
// refused file is kept under another name, and the money stays as it was.
class TrainStoreTest : public test::PersistenceTest {
protected:
    std::string SavedValue(const std::string& key) {
        auto group = Tovric::DataManager::LoadDataItemFullPath("", saveDir + "Trains.txt");
        auto item = Data().GetDataItem(key, group->mItemList);
        return item ? item->mValue : "(missing)";
    }
    size_t Owned() { return TrainsData::Owned(Data()).size(); }
};

TEST_F(TrainStoreTest, ADrawPaysThePriceForATrainOfTheDrawPageNotOwnedYetAndSavesBoth) {
    Boot();
    // 650 pays for two draws at the default price of 300, leaving 350 and then 50.
    Data().RefreshGold(650);
    const Tovric::TrainInfo* first = TrainStore::Draw();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->page, Page::GoldRandom);
    EXPECT_NE(first->id, TrainCatalog::First().id) << "the first train is owned from the start";
    EXPECT_EQ(Data().Gold(), 350);
    EXPECT_EQ(Owned(), 2u);
    const Tovric::TrainInfo* second = TrainStore::Draw();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(Data().Gold(), 50);

    // Both are on disk: a later launch has them.
    Relaunch();
    Boot();
    EXPECT_EQ(Data().Gold(), 50);
    // The list keeps the order in which the trains were gained, with the first train in front, and
    // the file holds it as one comma-separated value.
    EXPECT_EQ(TrainsData::Owned(Data()), (std::vector<std::string>{TrainCatalog::First().id, first->id, second->id}));
    EXPECT_EQ(SavedValue("Owned"), TrainCatalog::First().id + "," + first->id + "," + second->id);
}

TEST_F(TrainStoreTest, WithoutThePriceOrWithThePageAllOwnedADrawChangesNothing) {
    Boot();
    // 299 is one short of the price. The files are compared byte by byte below, so a draw that
    // fails must not leave a changed save behind.
    Data().RefreshGold(299);
    const std::string money = SaveBytes("Money.txt"), trains = SaveBytes("Trains.txt");
    EXPECT_FALSE(TrainStore::CanDraw());
    EXPECT_EQ(TrainStore::Draw(), nullptr);
    EXPECT_EQ(Data().Gold(), 299);
    EXPECT_EQ(Owned(), 1u);
    EXPECT_EQ(SaveBytes("Money.txt"), money);
    EXPECT_EQ(SaveBytes("Trains.txt"), trains);

    for (const auto* t : TrainCatalog::OnPage(Page::GoldRandom)) TrainsData::Own(Data(), t->id);
    Data().RefreshGold(5000);
    EXPECT_FALSE(TrainStore::CanDraw());
    EXPECT_EQ(TrainStore::Draw(), nullptr);
    EXPECT_EQ(Data().Gold(), 5000) << "nothing left to draw costs nothing";
}

TEST_F(TrainStoreTest, ThePriceAndThePiecesATrainNeedsComeFromTheCommonTable) {
    Boot("store_draw_price,120\nstore_pieces_per_train,2\n");
    EXPECT_EQ(TrainStore::DrawPrice(), 120);
    EXPECT_EQ(TrainStore::PiecesPerTrain(), 2);
    Data().RefreshGold(120);
    ASSERT_NE(TrainStore::Draw(), nullptr);
    EXPECT_EQ(Data().Gold(), 0);

    // Price and piece count belong to the table given to Boot and not to the save, so they fall
    // back once the rows are gone.
    Relaunch();
    Boot();
    EXPECT_EQ(TrainStore::DrawPrice(), TrainStore::kDefaultDrawPrice) << "without the keys, the defaults";
    EXPECT_EQ(TrainStore::PiecesPerTrain(), TrainStore::kDefaultPiecesPerTrain);
}

TEST_F(TrainStoreTest, PiecesGoToTheFirstUnfinishedPieceTrainWhichTheLastPieceGives) {
    Boot("store_pieces_per_train,3\n");
    const auto pieceTrains = TrainCatalog::OnPage(Page::GoldPiece);
    for (int piece = 1; piece <= 3; ++piece) {
        const auto grant = TrainStore::GrantPiece();
        ASSERT_TRUE(grant);
        EXPECT_EQ(grant->train, pieceTrains[0]);
        EXPECT_EQ(grant->pieces, piece);
        EXPECT_EQ(grant->needed, 3);
        // The last piece still reports its count, 3 of 3, and the train is owned by the time the
        // call returns.
        EXPECT_EQ(grant->completed, piece == 3);
        EXPECT_EQ(TrainsData::IsOwned(Data(), pieceTrains[0]->id), piece == 3);
    }
    EXPECT_EQ(TrainStore::GrantPiece()->train, pieceTrains[1]);
    Relaunch();
    Boot("store_pieces_per_train,3\n");
    EXPECT_EQ(TrainsData::Pieces(Data(), pieceTrains[1]->id), 1);
    EXPECT_TRUE(TrainsData::IsOwned(Data(), pieceTrains[0]->id));

    // With every piece train built, a gold win pays no piece.
    for (const auto* t : pieceTrains) TrainsData::Own(Data(), t->id);
    EXPECT_FALSE(TrainStore::GrantPiece());
}

TEST_F(TrainStoreTest, TheChestsTrainRewardGivesTheChestTrainsInOrderThenNothing) {
    Boot();
    const auto chestTrains = TrainCatalog::OnPage(Page::TreasureChest);
    for (const auto* expected : chestTrains) EXPECT_EQ(TrainStore::UnlockChestTrain(), expected);
    EXPECT_EQ(TrainStore::UnlockChestTrain(), nullptr);
    for (const auto* t : chestTrains) EXPECT_TRUE(TrainsData::IsOwned(Data(), t->id));
    EXPECT_FALSE(TrainStore::AllOwned());
    for (const auto& t : TrainCatalog::All()) TrainsData::Own(Data(), t.id);
    EXPECT_TRUE(TrainStore::AllOwned());
}

TEST_F(TrainStoreTest, TheSelectedTrainIsSavedAndOnlyAnOwnedOneCanBeSelected) {
    Boot();
    EXPECT_EQ(TrainsData::Selected(Data()), TrainCatalog::First().id);
    EXPECT_THROW(TrainsData::Select(Data(), "blue_comet"), std::invalid_argument);
    TrainsData::Own(Data(), "blue_comet");
    TrainsData::Select(Data(), "blue_comet");
    // No save is asked for, so owning and selecting have to write the group themselves.
    Relaunch();
    Boot();
    EXPECT_EQ(TrainsData::Selected(Data()), "blue_comet");
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TrainStoreTest, AnOldSaveFolderWithoutTheTrainsFileStartsWithTheFirstTrain) {
    Boot();
    Data().RefreshGold(800);
    const std::string money = SaveBytes("Money.txt");
    fs::remove(saveDir + "Trains.txt");
    Relaunch();
    Boot();
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(TrainsData::Owned(Data()), std::vector<std::string>{TrainCatalog::First().id});
    EXPECT_EQ(TrainsData::Selected(Data()), TrainCatalog::First().id);
    // This reads the file, so the defaults must be written at startup and not just assumed in
    // memory.
    EXPECT_EQ(SavedValue("Selected"), TrainCatalog::First().id) << "and saves the group";
    EXPECT_EQ(SaveBytes("Money.txt"), money);
}

// Trains group files that decode but name what the game does not have.
struct Damage {
    // Ends up in the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* children;  // the group's items
    const char* reason;
};

// Nothing is escaped, so keys and values must not hold quotes or backslashes. Children are given
// as finished JSON, already joined by commas.
std::string Item(const std::string& key, const std::string& value, const std::string& children = "") {
    return R"({"mKey": ")" + key + R"(", "mIsDataGroup": false, "mValue": ")" + value +
           R"(", "mInfo": "", "mItemList": [)" + children + "]}";
}

// Each spec is sound but for one value, so the reason can come from that value alone. An empty
// Owned value counts as one empty name, and red_express is a train of the game but not one built
// from pieces.
const Damage kDamages[] = {
    {"UnknownOwned", R"(O:red_express,blue_rocket|S:red_express)",
     "\"Trains.Owned\" is unusable: names 'blue_rocket', which the game does not have"},
    {"OwnedTwice", R"(O:red_express,blue_comet,blue_comet|S:red_express)", "names 'blue_comet' twice"},
    {"OwnedEmpty", R"(O:|S:red_express)", "\"Trains.Owned\" is unusable: names ''"},
    {"UnknownSelected", R"(O:red_express|S:golden_goose)", "\"Trains.Selected\" is unusable: names 'golden_goose'"},
    {"UnknownPieceTrain", R"(O:red_express|S:red_express|P:red_express=2)",
     "\"Trains.Piece.red_express\" is unusable: names 'red_express'"},
    {"NegativePieces", R"(O:red_express|S:red_express|P:coal_baron=-1)",
     "\"Trains.Piece.coal_baron\" is -1, outside 0 to"},
    {"PiecesNotANumber", R"(O:red_express|S:red_express|P:coal_baron=3.5)", "'3.5' is not an integer"},
};

// "O:<owned>|S:<selected>|P:<id>=<n>" as the group's JSON.
std::string Group(const std::string& spec) {
    std::string children;
    size_t start = 0;
    while (start < spec.size()) {
        size_t end = spec.find('|', start);
        // The last part has no bar after it; taking the end of the text as its end puts start past
        // it and ends the loop.
        if (end == std::string::npos) end = spec.size();
        const std::string part = spec.substr(start, end - start);
        std::string item;
        if (part[0] == 'O') item = Item("Owned", part.substr(2));
        if (part[0] == 'S') item = Item("Selected", part.substr(2));
        if (part[0] == 'P') {
            const size_t eq = part.find('=');
            // For P:coal_baron=-1 the equals sign is at index 12, so the id is the 10 characters
            // from index 2 and the count is -1. The id becomes a child of Piece, which gives the
            // path Trains.Piece.coal_baron.
            item = Item("Piece", "", Item(part.substr(2, eq - 2), part.substr(eq + 1)));
        }
        children += (children.empty() ? "" : ", ") + item;
        start = end + 1;
    }
    return Item("Trains", "", children);
}

// Adds a damage entry to the store fixture, so every entry of kDamages runs the same test on its
// own.
class DamagedTrainsTest : public TrainStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTrainsTest, IsKeptAsideAndTheTrainsStartAfresh) {
    Boot();
    Data().RefreshGold(400);
    const std::string money = SaveBytes("Money.txt");
    // The first Boot has made a complete save by now; overwriting this one file leaves Money.txt
    // intact for the comparison at the end.
    WriteSave("Trains.txt",
              Tovric::SaveCodec::FileText(Tovric::SaveCodec::Encrypt(Group(GetParam().children), test::kShippedKey)));
    Relaunch();
    Boot();
    int aside = 0;
    for (const auto& e : fs::directory_iterator(saveDir))
        aside += e.path().filename().string().starts_with("Trains.txt.corrupt-");
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(HasError("save file 'Trains.txt' cannot be read")) << "the error names the file";
    EXPECT_TRUE(HasError(GetParam().reason)) << "the error says why";
    EXPECT_EQ(TrainsData::Owned(Data()), std::vector<std::string>{TrainCatalog::First().id});
    EXPECT_EQ(SaveBytes("Money.txt"), money) << "only the damaged group starts afresh";
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedTrainsTest, ::testing::ValuesIn(kDamages),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TrainStoreTest, UsableTrainsValuesAreKept) {
    Boot();
    WriteSave("Trains.txt", Tovric::SaveCodec::FileText(Tovric::SaveCodec::Encrypt(
                                Group("O:red_express,coal_baron|S:coal_baron|P:copper_pot=4"), test::kShippedKey)));
    Relaunch();
    Boot();
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(TrainsData::Selected(Data()), "coal_baron");
    EXPECT_EQ(TrainsData::Pieces(Data(), "copper_pot"), 4);
    EXPECT_EQ(TrainStore::NextPieceTrain()->id, "copper_pot");

    // A group without its values reads them as a first run has them.
    WriteSave("Trains.txt", Tovric::SaveCodec::FileText(Tovric::SaveCodec::Encrypt(Group(""), test::kShippedKey)));
    Relaunch();
    Boot();
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(TrainsData::Owned(Data()), std::vector<std::string>{TrainCatalog::First().id});
    EXPECT_EQ(TrainsData::Selected(Data()), TrainCatalog::First().id);
}

}  // namespace
