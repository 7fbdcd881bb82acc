#include <optional>

#include "game/persistence/TrainCatalog.h"
#include "tools/scenegen/Scenes.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

namespace {

// The game's colours.
const json kDim = Colour(0.04, 0.06, 0.12, 0.72);
const json kPlate = Colour(0, 0, 0, 0.45);
const json kWhite = Colour(1, 1, 1);
const json kGreen = Colour(0.18, 0.72, 0.33);
const json kBlue = Colour(0.2, 0.5, 0.92);
const json kGold = Colour(1, 0.78, 0.15);
const json kRed = Colour(0.92, 0.27, 0.25);
const json kGrey = Colour(0.4, 0.43, 0.5);
const json kCard = Colour(0.13, 0.17, 0.27, 0.97);
const json kChestBack = Colour(0.09, 0.12, 0.2);

// How long the fail panel offers to continue the run by video.
constexpr double kContinueSeconds = 5;

// A panel covering the screen, hidden until it is opened.
Obj Panel(UiBuilder& ui, const std::string& name, const Obj& canvas, const std::string& type, json fields = {}) {
    Obj panel = ui.Rect(name, canvas, Fill());
    panel.Active(false);
    panel.Add(type, fields.is_null() ? json::object() : std::move(fields));
    return panel;
}

// Bursts of sparks over the card while a win panel is open. They fly out from behind the badge
// in the card's middle and are drawn before everything else on the card, so the title, the
// gold and the level number stay readable on top of them.
Obj WinEffect(UiBuilder& ui, const Obj& card) {
    Obj effect = ui.Rect("WinEffect", card, Center(0, 20, 10, 10));
    effect.Active(false);
    effect.Add("ParticleEffect", {{"count", 48},
                                  {"speed", 760},
                                  {"lifetime", 1.3},
                                  {"gravity", 900},
                                  {"size", 44},
                                  {"color", Colour(1, 0.84, 0.2)},
                                  {"loop", true},
                                  {"duration", 1.1}});
    return effect;
}

// A result screen: a dimmed backdrop that keeps taps off the level, its appear animation, and
// a card in the middle with the title on a ribbon across its top edge. The card fits the
// squattest game area (3:4, 1440 canvas units tall) and everything of the panel is on it, so
// no window shape can push one widget over another.
struct ResultWidgets {
    Obj panel;
    Obj card;
    std::optional<Obj> winEffect;  // on win panels
};
ResultWidgets ResultPanel(UiBuilder& ui, const std::string& name, const Obj& canvas, int resultType,
                          const std::string& title, const json& colour, bool won) {
    Obj panel = Panel(ui, name, canvas, "BattleResultPanel", {{"battleResultType", resultType}});
    ui.Image("Back", panel, Fill(), kDim, true);
    Obj card = ui.Box("Card", panel, Center(0, -20, 940, 1200), kCard, PanelLook(), true);
    // Only the card pops in: scaled with it, the full-screen dim would grow out of the middle.
    panel.Add("Animator", {{"motionTarget", card.Ref()}});
    std::optional<Obj> effect;
    if (won) effect = WinEffect(ui, card);
    ui.Ribbon(card, Top(0, 760, 170), colour, title, 100);
    return {panel, card, effect};
}

struct TotalGoldWidgets {
    Obj text;
    Obj coin;
    Obj box;
};

// The player's gold on a dark pill: the coin at its left end and the amount in the rest of it,
// starting clear of the coin whatever the pill's width.
TotalGoldWidgets TotalGold(UiBuilder& ui, const Obj& parent, const Place& place) {
    constexpr double kCoinSize = 96, kCoinInset = 12, kGap = 14, kEndInset = 28;
    Obj box = ui.Box("TotalGold", parent, place, kPlate, PillLook());
    Obj coin = ui.Picture("Coin", box, Place{0, 0.5, kCoinInset + kCoinSize / 2, 0, kCoinSize, kCoinSize}, "coin");
    const double textLeft = kCoinInset + kCoinSize + kGap;
    const double textWidth = place.w - textLeft - kEndInset;
    Obj text = ui.FittedLabel("TotalGoldText", box, Place{0, 0.5, textLeft + textWidth / 2, 0, textWidth, 100}, "0", 64,
                              28, kWhite, Align::MiddleLeft);
    return {text, coin, box};
}

// One switch of the settings: its name and the on and off buttons in the same place, of which
// the panel shows the one that matches the setting.
struct SwitchWidgets {
    Obj on;
    Obj off;
};
SwitchWidgets Switch(UiBuilder& ui, const Obj& card, const std::string& name, const std::string& label,
                     const std::string& picture, double y) {
    // The label runs from the card's margin to just short of the switch, room for "Sound effects".
    ui.Label(name + "Label", card, Center(-165, y, 470, 120), label, 64, kWhite, Align::MiddleLeft);
    Obj on = ui.Button(name + "OnButton", card, Center(225, y, 320, 150), kGreen, "ON", 60, picture + "_on");
    Obj off = ui.Button(name + "OffButton", card, Center(225, y, 320, 150), kGrey, "OFF", 60, picture + "_off");
    off.Active(false);
    return {on, off};
}

// The settings: sound effects, music and vibration switches, close and quit. The panel starts active so that
// its Init applies the stored sound setting with the scene's load; the main UI closes it then.
Obj SettingPanel(UiBuilder& ui, const Obj& canvas) {
    Obj panel = Panel(ui, "SettingPanel", canvas, "SettingPanel");
    panel.Active(true);
    ui.Image("Back", panel, Fill(), kDim, true);
    Obj card = ui.Box("Card", panel, Center(0, 0, 900, 1000), kCard, PanelLook(), true);
    // As on the result screens, only the card pops in over the dim.
    panel.Add("Animator", {{"motionTarget", card.Ref()}});
    ui.Ribbon(card, Top(0, 640, 160), kBlue, "SETTINGS", 92);
    Obj close = ui.Button("CloseButton", card, TopRight(40, 40, 130, 130), kRed, "", 0, "back");
    // Three rows between the ribbon and the quit button, each a row's height and a gap apart.
    SwitchWidgets sound = Switch(ui, card, "Sound", "Sound effects", "speaker", 250);
    SwitchWidgets music = Switch(ui, card, "Music", "Music", "music", 70);
    SwitchWidgets shake = Switch(ui, card, "Vibration", "Vibration", "vibration", -110);
    Obj quit = ui.Button("QuitButton", card, Bottom(150, 560, 160), kRed, "QUIT", 72);
    quit.Get("Button").Set("mOnClick", Call(panel, "QuitGame"));
    panel.Get("SettingPanel")
        .Set("closeBtn", close.Ref("Button"))
        .Set("shakeOnBtn", shake.on.Ref("Button"))
        .Set("shakeOffBtn", shake.off.Ref("Button"))
        .Set("musicOnBtn", sound.on.Ref("Button"))
        .Set("musicOffBtn", sound.off.Ref("Button"))
        .Set("bgmOnBtn", music.on.Ref("Button"))
        .Set("bgmOffBtn", music.off.Ref("Button"));
    return panel;
}

// The pause card over a held run: resume on top where the thumb expects it, the three switches
// (the settings' own, shown again here), and home at the bottom, away from resume.
Obj PausePanel(UiBuilder& ui, const Obj& canvas) {
    Obj panel = Panel(ui, "PausePanel", canvas, "PausePanel");
    ui.Image("Back", panel, Fill(), kDim, true);
    Obj card = ui.Box("Card", panel, Center(0, -20, 900, 1180), kCard, PanelLook(), true);
    panel.Add("Animator", {{"motionTarget", card.Ref()}});
    ui.Ribbon(card, Top(0, 640, 160), kBlue, "PAUSED", 92);
    Obj resume = ui.Button("ResumeButton", card, Top(200, 640, 190), kGreen, "RESUME", 88, "play");
    const struct {
        const char* name;
        const char* label;
        const char* picture;
        const char* setting;
        double y;
    } rows[] = {{"Sound", "Sound effects", "speaker", "Sound", 150},
                {"Music", "Music", "music", "Music", -30},
                {"Vibration", "Vibration", "vibration", "Shake", -210}};
    for (const auto& row : rows) {
        SwitchWidgets sw = Switch(ui, card, row.name, row.label, row.picture, row.y);
        Obj holder = ui.Rect(std::string(row.name) + "Switch", card, Center(0, row.y, 10, 10));
        holder.Add("SettingSwitch",
                   {{"mSetting", row.setting}, {"mOnBtn", sw.on.Ref("Button")}, {"mOffBtn", sw.off.Ref("Button")}});
    }
    Obj home = ui.Button("HomeButton", card, Bottom(120, 560, 160), kGrey, "HOME", 72);
    panel.Get("PausePanel").Set("resumeBtn", resume.Ref("Button")).Set("homeBtn", home.Ref("Button"));
    return panel;
}

json Paint(const glm::vec4& c) {
    return Colour(c.r, c.g, c.b, c.a);
}

// A train on a little scene of sky and grass, centred at (x, y) of `parent`, 250 units wide
// times `scale`; its picture is painted `body`. Returns the train's picture.
Obj TrainTile(UiBuilder& ui, const Obj& parent, double x, double y, double scale, const glm::vec4& body) {
    Obj sky =
        ui.Box("Sky", parent, Center(x, y + 10 * scale, 250 * scale, 230 * scale), Colour(0.5, 0.78, 1), PanelLook());
    ui.Box("Grass", sky, Bottom(30 * scale, 250 * scale, 60 * scale), Colour(0.36, 0.72, 0.36), PillLook());
    return ui.Picture("Train", parent, Center(x, y, 250 * scale, 250 * scale), "train_paint", Paint(body));
}

// One box of the chest: the closed box (what a tap hits), the open box with its burst of
// sparks, the gold it gave and the coins that fly to the total.
Obj TreasureBox(UiBuilder& ui, const Obj& grid, int index, double x, double y) {
    const std::string name = "Box" + std::to_string(index);
    Obj box = ui.Rect(name, grid, Center(x, y, 210, 210));
    // The button is the closed box alone: an open box's button is blocked, and a blocked button
    // greys out all it holds.
    Obj closed = ui.Picture("Closed", box, Fill(), "chest_closed");
    closed.Get("Image").Set("mRaycastTarget", true);
    closed.Add("Button");
    Obj opened = ui.Picture("Opened", box, Fill(), "chest_open");
    opened.Active(false);
    opened.Add("ParticleEffect", {{"count", 22},
                                  {"speed", 560},
                                  {"lifetime", 0.7},
                                  {"gravity", 900},
                                  {"size", 20},
                                  {"color", Colour(1, 0.84, 0.2)},
                                  {"duration", 0.7}});
    // What the box gave, on a tag over its lid.
    Obj goldRoot = ui.Box("GoldTag", box, Center(0, -92, 200, 72), kPlate, PillLook());
    ui.Picture("Coin", goldRoot, Place{0, 0.5, 40, 0, 60, 60}, "coin");
    goldRoot.Active(false);
    Obj goldNum = ui.Label("GoldNum", box, Center(30, -92, 120, 72), "100", 50, kWhite, Align::MiddleLeft);
    goldNum.Active(false);
    // Or the train it gave, on a tag of its own, as its store card shows it (painted as the box
    // opens; until then the first train the chest gives).
    Obj trainRoot = ui.Box("TrainTag", box, Center(0, -92, 200, 72), kPlate, PillLook());
    Obj train =
        TrainTile(ui, trainRoot, -52, 0, 64.0 / 250,
                  Tovric::TrainCatalog::OnPage(Tovric::TrainStoreSubPanelType::TreasureChest).front()->look.headBody);
    ui.Label("TrainLabel", trainRoot, Place{0, 0.5, 136, 0, 110, 72}, "NEW", 44, kGold);
    trainRoot.Active(false);
    json coins = json::array();
    for (int i = 0; i < 5; ++i) {
        Obj coin = ui.Picture("MoveGold" + std::to_string(i), box, Center(0, 0, 68, 68), "coin");
        coin.Active(false);
        coins.push_back(coin.Ref());
    }
    box.Add("TreasureBoxUI", {{"btn", closed.Ref("Button")},
                              {"clickEffect", opened.Ref("ParticleEffect")},
                              {"boxImg", closed.Ref("Image")},
                              {"goldRoot", goldRoot.Ref()},
                              {"goldNum", goldNum.Ref("Text")},
                              {"trainRoot", trainRoot.Ref()},
                              {"trainImg", train.Ref("Image")},
                              {"moveGolds", coins}});
    return box;
}

// The treasure chest: the best reward, the keys, nine boxes in a 3 x 3 grid and the ways on.
Obj TreasureChestPanel(UiBuilder& ui, const Obj& canvas) {
    Obj panel = Panel(ui, "TreasureChestPanel", canvas, "TreasureChestPanel");
    panel.Add("Animator");
    ui.Image("Back", panel, Fill(), kChestBack, true);
    ui.Ribbon(panel, TopLeft(330, 100, 580, 140), kGold, "TREASURE", 84);
    TotalGoldWidgets gold = TotalGold(ui, panel, TopRight(210, 100, 340, 110));
    Obj target = ui.Rect("GoldTarget", gold.coin, Fill());

    // The best reward: a train, ticked once found.
    Obj best = ui.Box("BestReward", panel, Center(0, 445, 660, 170), kCard, PanelLook());
    ui.Label("BestLabel", best, Center(120, 30, 380, 64), "Best reward", 48, kWhite);
    Obj bestNote = ui.FittedLabel("BestNote", best, Center(125, -32, 380, 56), "a new train", 40, 24, kGold);
    Obj bestTrain = ui.Picture("Train", best, Center(-200, 0, 170, 170), "train_paint", kGold);
    Obj check = ui.Picture("Check", best, Center(-125, -40, 86, 86), "check");
    check.Active(false);

    // Key slots, each with its key over it while the key is owned.
    json keys = json::array();
    for (int i = 0; i < 3; ++i) {
        const Place place = Center((i - 1) * 150.0, 300, 100, 100);
        ui.Picture("KeySlot" + std::to_string(i), panel, place, "key_missing");
        Obj key = ui.Picture("Key" + std::to_string(i), panel, place, "key");
        keys.push_back(
            {{"image", key.Ref("Image")}, {"own", PicturePath("key")}, {"notOwn", PicturePath("key_missing")}});
    }

    Obj grid = ui.Rect("Boxes", panel, Center(0, -75, 700, 700));
    json boxes = json::array();
    for (int i = 0; i < 9; ++i)
        boxes.push_back(TreasureBox(ui, grid, i, (i % 3 - 1) * 235.0, (1 - i / 3) * 235.0).Ref("TreasureBoxUI"));

    Obj tips = ui.Label("ChooseBoxTips", panel, Bottom(200, 900, 100), "Tap a box to open it!", 62, kGold);
    Obj getKey = ui.Button("GetKeyButton", panel, Bottom(200, 600, 150), kGreen, "Get 3 keys", 64, "play");
    Obj back = ui.Button("BackButton", panel, Bottom(62, 400, 96), kGrey, "No thanks", 52);
    Obj next = ui.Button("NextLevelButton", panel, Bottom(190, 600, 170), kGreen, "NEXT", 90, "play");
    for (Obj* b : {&getKey, &back, &next}) b->Active(false);
    panel.Get("TreasureChestPanel")
        .Set("bestRewardCheck", check.Ref("Image"))
        .Set("bestRewardText", bestNote.Ref("ShrinkText"))
        .Set("bestRewardImg", bestTrain.Ref("Image"))
        .Set("btnGetKey", getKey.Ref("Button"))
        .Set("btnBack", back.Ref("Button"))
        .Set("btnNextLevel", next.Ref("Button"))
        .Set("goldNumText", gold.text.Ref("ShrinkText"))
        .Set("keys", keys)
        .Set("boxes", boxes)
        .Set("choosBoxTips", tips.Ref("Text"))
        .Set("goldTarget", target.Ref());
    return panel;
}

// One card of the store: its background (which a tap on an owned train's card selects), the
// train painted in its colours on a little scene when owned or a dark tile with a question mark
// while missing, its name, the check mark of the train on the track and, for a train collected
// in pieces, the piece counter. Sparks burst from it when the train is won.
Obj TrainCard(UiBuilder& ui, const Obj& page, int index, const Tovric::TrainInfo& train, double x, double y) {
    const bool pieces = train.page == Tovric::TrainStoreSubPanelType::GoldPiece;
    Obj card = ui.Rect("Card" + std::to_string(index), page, Center(x, y, 300, 360));
    card.Add("Animator");
    Obj bg = ui.Box("Background", card, Fill(), kCard, PanelLook(), true);
    bg.Add("Button");
    Obj owned = ui.Image("Owned", card, Fill(), Colour(0, 0, 0, 0));
    TrainTile(ui, owned, 0, 30, 1, train.look.headBody);
    Obj missing = ui.Picture("Missing", card, Center(0, 40, 230, 230), "train_missing");
    missing.Active(false);
    ui.Label("Name", card, Bottom(62, 280, 60), train.name, 40);
    Obj check = ui.Picture("Check", card, Center(100, 140, 84, 84), "check");
    check.Active(false);
    // The piece counter is a badge on the top left corner of the missing train's tile.
    Obj piece = ui.Box("Pieces", card, Center(-62, 148, 190, 66), Colour(0.08, 0.1, 0.16, 0.9), PillLook());
    Obj pieceImg =
        ui.Picture("PieceIcon", piece, Place{0, 0.5, 36, 0, 56, 56}, "train_paint", Paint(train.look.headBody));
    Obj pieceNum = ui.Label("PieceNum", piece, Place{0.5, 0.5, 24, 0, 130, 60}, "0/5", 40, kGold);
    piece.Active(false);
    Obj sparks = ui.Rect("Sparks", card, Center(0, 40, 10, 10));
    sparks.Active(false);
    sparks.Add("ParticleEffect", {{"count", 40},
                                  {"speed", 620},
                                  {"lifetime", 0.9},
                                  {"gravity", 800},
                                  {"size", 30},
                                  {"color", Paint(train.look.headTrim)},
                                  {"duration", 0.8}});
    card.Add("TrainUI", {{"trainMakeUpType", pieces ? 1 : 0},
                         {"pieceGo", piece.Ref()},
                         {"pieceNumText", pieceNum.Ref("Text")},
                         {"pieceImg", pieceImg.Ref("Image")},
                         {"bgImag", bg.Ref("Image")},
                         {"ownedImag", owned.Ref("Image")},
                         {"unOwnImag", missing.Ref("Image")},
                         {"trainId", train.id},
                         {"selectBtn", bg.Ref("Button")},
                         {"checkImg", check.Ref("Image")},
                         {"revealEffect", sparks.Ref("ParticleEffect")}});
    return card;
}

// One page of the store: the cards of one kind of offer, which pop in together each time the
// page comes into view, and under them how its trains are won: the draw button with its price
// on the draw page, a line saying where the others come from.
Obj StorePage(UiBuilder& ui, const Obj& content, Tovric::TrainStoreSubPanelType type, const std::string& title,
              const std::string& how) {
    const int index = static_cast<int>(type);
    Obj page = ui.Rect("Page" + std::to_string(index), content, Fill());
    ui.Label("Title", page, Top(45, 900, 100), title, 64, kGold);
    json cards = json::array();
    const auto trains = Tovric::TrainCatalog::OnPage(type);
    for (size_t i = 0; i < trains.size(); ++i)
        cards.push_back(
            TrainCard(ui, page, int(i), *trains[i], (int(i) % 3 - 1) * 330.0, i < 3 ? 230.0 : -160.0).Ref("TrainUI"));
    json fields{{"panelType", index}, {"trains", cards}};
    if (type == Tovric::TrainStoreSubPanelType::GoldRandom) {
        Obj draw = ui.Button("DrawButton", page, Center(0, -455, 600, 150), kGreen, "", 0);
        ui.Label("Text", draw, Place{0, 0.5, 170, 0, 260, 150}, "DRAW", 76);
        ui.Picture("Coin", draw, Place{0, 0.5, 360, 0, 84, 84}, "coin");
        Obj price = ui.Label("Price", draw, Place{0, 0.5, 480, 0, 150, 150}, "300", 64, kWhite, Align::MiddleLeft);
        Obj done = ui.Label("DrawDone", page, Center(0, -455, 900, 80), "Every lucky draw train is yours!", 46, kGold);
        done.Active(false);
        fields["drawBtn"] = draw.Ref("Button");
        fields["drawPriceText"] = price.Ref("Text");
        fields["drawDoneText"] = done.Ref("Text");
    } else {
        ui.Label("How", page, Center(0, -455, 900, 80), how, 46, Colour(1, 1, 1, 0.75));
    }
    page.Add("TrainStoreSubPanel", fields);
    return page;
}

// The train store: back, title and gold on top, the pager of pages with their dots below.
Obj TrainStorePanel(UiBuilder& ui, const Obj& canvas) {
    using Type = Tovric::TrainStoreSubPanelType;
    Obj panel = Panel(ui, "TrainStorePanel", canvas, "TrainStorePanel");
    ui.Image("Back", panel, Fill(), kChestBack, true);
    Obj back = ui.Button("BackButton", panel, TopLeft(100, 100, 130, 130), kRed, "", 0, "back");
    // The title stands in the middle of the room between the back button and the gold.
    ui.Ribbon(panel, Top(100, 400, 140, -100), kBlue, "STORE", 84);
    TotalGoldWidgets gold = TotalGold(ui, panel, TopRight(200, 100, 340, 110));

    // The pager catches drags over its whole area through a clear image.
    Obj pager = ui.Image("Pager", panel, Center(0, -20, 1080, 1100), Colour(0, 0, 0, 0), true);
    Obj content = ui.Rect("Content", pager, Fill());
    json pages = json::array();
    pages.push_back(StorePage(ui, content, Type::GoldRandom, "Lucky draw", "").Ref("TrainStoreSubPanel"));
    pages.push_back(StorePage(ui, content, Type::GoldPiece, "Collect the pieces", "Win gold levels to collect pieces")
                        .Ref("TrainStoreSubPanel"));
    pages.push_back(StorePage(ui, content, Type::TreasureChest, "Chest trains", "Found in the treasure chest")
                        .Ref("TrainStoreSubPanel"));
    pager.Add("ScrollSnap", {{"mContent", content.Ref("RectTransform")}});
    Obj dots = ui.Rect("PageDots", panel, Bottom(150, 300, 60));
    json dotRefs = json::array();
    for (int i = 0; i < 3; ++i) {
        Look round = PillLook();
        dotRefs.push_back(
            ui.Box("Dot" + std::to_string(i), dots, Center((i - 1) * 80.0, 0, 36, 36), kWhite, round).Ref("Image"));
    }
    dots.Add("PageDots", {{"mScrollSnap", pager.Ref("ScrollSnap")}, {"mDots", dotRefs}});
    ui.Label("SwipeHint", panel, Bottom(70, 900, 70), "Swipe for more trains", 44, Colour(1, 1, 1, 0.6));
    Obj unlocked = ui.Label("AllUnlocked", panel, Bottom(220, 900, 90), "Every train unlocked!", 60, kGold);
    unlocked.Active(false);

    panel.Get("TrainStorePanel")
        .Set("backToHomeBtn", back.Ref("Button"))
        .Set("goldText", gold.text.Ref("ShrinkText"))
        .Set("allUnlockedText", unlocked.Ref("Text"))
        .Set("scrollSnap", pager.Ref("ScrollSnap"))
        .Set("subPanls", pages);
    return panel;
}

Obj ProgressPanel(UiBuilder& ui, const std::string& name, const Obj& canvas, int battleType, const std::string& label,
                  const json& colour) {
    Obj panel = ui.Rect(name, canvas, Top(230, 940, 250));
    panel.Active(false);
    // On tall levels trees and track reach up under the header; a dark band that fades out
    // below the score line keeps the header readable on whatever passes beneath. The band is
    // the soft shadow of a box that sits wholly above the screen, dropped down into it, so it
    // has no hard lower edge; it spans wider than any game area.
    Look bandLook;
    bandLook.shadow = 220;
    bandLook.shadowDrop = 440;
    bandLook.shadowColour = Colour(0, 0, 0, 1);
    ui.Box("HeaderBand", panel, Top(-430, 3000, 600), Colour(0.02, 0.05, 0.04, 0.6), bandLook);
    // Only the pill, bar and score pop in as the header opens with each level: popped with them,
    // the band would shrink onto the screen and show its hard edges for a few frames.
    Obj content = ui.Rect("Content", panel, Fill());
    // The stage display is opened again when the run starts on its home screen; popped again
    // there, the header shrank to nothing and grew back under the player's first swipe. Once it
    // has popped in it stays: a "show" while shown is used up by "Shown" entering itself, which
    // moves nothing. Closed (the object inactive), it starts from "Idle" again and pops.
    panel.Add("Animator",
              {{"motionTarget", content.Ref()},
               {"states", json::array({{{"name", "Idle"},
                                        {"loop", true},
                                        {"transitions", json::array({{{"trigger", "show"}, {"to", "show"}}})}},
                                       {{"name", "show"}, {"length", 0.35}, {"next", "Shown"}},
                                       {{"name", "Shown"},
                                        {"loop", true},
                                        {"transitions", json::array({{{"trigger", "show"}, {"to", "Shown"}}})}}})}});
    Obj plate = ui.Box("LevelPlate", content, Top(55, 420, 110), kPlate, PillLook());
    Obj level = ui.FittedLabel("LevelNo", plate, Fill(), label, 68, 34);
    Obj back = ui.Box("BarBack", content, Center(0, -30, 840, 56), kPlate, PillLook());
    Look barLook = PillLook();
    barLook.shade = 0.3;
    Obj fill = ui.Box("BarFill", back, Fill(), colour, barLook);
    fill.Get("Image").Set("mFillAmount", 0);
    Obj score = ui.FittedLabel("ProgressText", content, Bottom(30, 940, 70), "0/0", 52, 26);
    panel.Add("BattleProgressPanel", {{"battleType", battleType},
                                      {"mAnimator", panel.Ref("Animator")},
                                      {"levelNoText", level.Ref("ShrinkText")},
                                      {"gameProgressImg", fill.Ref("Image")},
                                      {"gameProgressText", score.Ref("ShrinkText")}});
    return panel;
}

}  // namespace

// The main UI scene: every screen of the game, laid over the level scenes.
SceneBuilder MainUIScene() {
    SceneBuilder s;
    UiBuilder ui(s);
    Obj canvas = ui.Canvas("MainUI", 0);

    // Start screen.
    Obj home = Panel(ui, "HomePanel", canvas, "HomePanel");
    // Right below the progress display, which shows over the home screen too, and no taller than
    // leaves the train in view: it waits at the middle of the screen, and in the squattest area
    // (3:4, 1440 units tall) the header ends about 355 units down, so the card has to end well
    // above 720 there.
    Look titleLook = PanelLook();
    titleLook.outlineColour = Colour(1, 0.86, 0.4, 0.95);
    Obj icon = ui.Box("GameIcon", home, Top(505, 800, 250), Colour(0.09, 0.42, 0.3, 0.95), titleLook);
    ui.Picture("TrainBadge", icon, Center(-275, 38, 136, 136), "train_owned");
    ui.Label("Title", icon, Center(75, 38, 540, 140), "quorbel", 124, kGold);
    ui.Label("Tagline", icon, Center(0, -78, 760, 60), "steer the train, clear the forest", 40);
    // In the squattest area that is still tight: there it is a fifth smaller, its top edge staying.
    icon.Add("ShortScreenFit", {{"mShortHeight", 1440}, {"mShortScale", 0.8}});
    Obj start = ui.Button("StartButton", home, Bottom(400, 640, 210), kGreen, "START", 100, "play");
    // A slow, gentle pulse that asks to be pressed.
    start.Add("ScaleLoop", {{"mScale", 1.06}, {"mTime", 0.6}});
    Obj setting = ui.Button("SettingButton", home, TopRight(110, 110, 140, 140), kGrey, "", 0, "gear");
    // A gold stage shows no progress display until its run starts; its badge stands there.
    Obj goldBadgeHolder = ui.Rect("GoldStageBadge", home, Top(230, 940, 250));
    Obj goldBadge = ui.Rect("Badge", goldBadgeHolder, Fill());
    goldBadge.Active(false);
    ui.Ribbon(goldBadge, Top(60, 600, 130), kGold, "GOLD LEVEL", 76);
    Obj goldNote = ui.Box("NotePlate", goldBadge, Bottom(40, 800, 78), kPlate, PillLook());
    ui.Label("Note", goldNote, Fill(), "A bonus level: the gold is yours!", 44);
    goldBadgeHolder.Add("GoldStageBadge", {{"mBadge", goldBadge.Ref()}});
    // Under START: the store on the left, the gold it takes on the right.
    Obj store = ui.Button("StoreButton", home, Place{0, 0, 230, 150, 380, 150}, kBlue, "STORE", 64, "train_owned");
    TotalGoldWidgets homeGold = TotalGold(ui, home, Place{1, 0, -230, 150, 340, 110});
    const Obj& homeGoldRoot = homeGold.box;
    // START, the gear, the store, the gold, the title card and a gold stage's badge fade out as
    // the run starts.
    Obj homeExit = ui.Rect("HomeExitFade", home, Fill());
    homeExit.Add("HomeExitFade", {{"mWidgets", json::array({icon.Ref(), start.Ref(), setting.Ref(), store.Ref(),
                                                            homeGoldRoot.Ref(), goldBadge.Ref()})}});
    home.Get("HomePanel")
        .Set("settingBtn", setting.Ref("Button"))
        .Set("storeBtn", store.Ref("Button"))
        .Set("startBtn", start.Ref("Button"))
        .Set("gameIcon", icon.Ref("Image"))
        .Set("goldText", homeGold.text.Ref("ShrinkText"))
        .Set("goldRoot", homeGoldRoot.Ref());

    // Progress of the run, one display per stage type.
    Obj stageProgress = ProgressPanel(ui, "StageProgressPanel", canvas, 1, "Level 1", kGreen);
    Obj goldProgress = ProgressPanel(ui, "GoldProgressPanel", canvas, 2, "Gold Level", kGold);

    // The tutorial hint, opened when the player stays idle during a run.
    Obj guide = Panel(ui, "GuidePanel", canvas, "BasePanel");
    Obj hint = ui.Box("HintBox", guide, Bottom(230, 960, 240), kPlate, PlateLook());
    ui.Picture("Hand", hint, Place{0, 0.5, 130, 0, 170, 170}, "hand");
    ui.FittedLabel("HintText", hint, Place{0.5, 0.5, 90, 0, 740, 240},
                   "Swipe up, down, left or right\nat a junction to steer", 50, 30);

    // The first lesson: a hand swiping towards a way on at the first level's first junction.
    Obj swipeHint = ui.Rect("SwipeHint", canvas, Fill());
    Obj hand = ui.Picture("Hand", swipeHint, Center(0, 0, 220, 220), "hand");
    hand.Active(false);
    swipeHint.Add("SwipeHint", {{"mHand", hand.Ref("Image")}});

    // The second lesson, on the first level long enough to crash in, at its first junction: low
    // on the screen, clear of the junction and of the idle hint below it.
    Obj crashLesson = ui.Rect("FirstCrashLesson", canvas, Fill());
    Obj lessonCard = ui.Box("Card", crashLesson, Bottom(520, 900, 160), Colour(0.62, 0.13, 0.12, 0.95), PlateLook());
    lessonCard.Active(false);
    ui.Picture("Wreck", lessonCard, Place{0, 0.5, 100, 0, 130, 130}, "crash");
    ui.FittedLabel("Text", lessonCard, Place{0.5, 0.5, 70, 0, 710, 80}, "Don't run into your own wagons!", 52, 30);
    crashLesson.Add("FirstCrashLesson", {{"mCard", lessonCard.Ref()}});

    // Won normal stage: next level, or the treasure chest with three keys.
    ResultWidgets stageWin = ResultPanel(ui, "StageWinPanel", canvas, 0, "LEVEL CLEAR!", kGold, true);
    Obj stageGold = TotalGold(ui, stageWin.card, Top(190, 360, 110)).text;
    Obj levelText = ui.FittedLabel("LevelText", stageWin.card, Top(330, 900, 120), "Level 1", 84, 40);
    // The train the player runs, as its store card shows it (painted as the level opens).
    Obj badge = ui.Rect("Badge", stageWin.card, Center(0, 50, 340, 340));
    Obj badgeTrain = TrainTile(ui, badge, 0, 0, 340.0 / 250, Tovric::TrainCatalog::First().look.headBody);
    // The keys the chest takes: each win fills one more, the third opens the chest.
    json keySlots = json::array();
    for (int i = 0; i < 3; ++i) {
        const Place place = Center((i - 1) * 140.0, -225, 110, 110);
        ui.Picture("KeySlot" + std::to_string(i), stageWin.card, place, "key_missing");
        Obj key = ui.Picture("Key" + std::to_string(i), stageWin.card, place, "key_missing");
        keySlots.push_back(
            {{"image", key.Ref("Image")}, {"own", PicturePath("key")}, {"notOwn", PicturePath("key_missing")}});
    }
    // Shown once, when the last level is won for the first time, between the badge and the keys;
    // the badge makes room for it, smaller and higher up.
    Obj badgeBesideNotice = ui.Rect("BadgeBesideNotice", stageWin.card, Center(0, 85, 230, 230));
    Obj cleared =
        ui.Box("AllCleared", stageWin.card, Center(0, -100, 880, 110), Colour(0.09, 0.42, 0.3, 0.97), PlateLook());
    cleared.Active(false);
    ui.FittedLabel("Text", cleared, Center(0, 0, 840, 96), "Every level cleared!\nThe tracks come round again.", 54,
                   30);
    Obj next = ui.Button("NextLevelButton", stageWin.card, Bottom(150, 640, 190), kGreen, "NEXT", 96, "play");
    Obj chest =
        ui.Button("TreasureChestButton", stageWin.card, Bottom(150, 700, 190), kGold, "OPEN CHEST", 72, "chest_closed");
    Obj unlock = ui.Button("NewUnlockButton", stageWin.card, Bottom(340, 560, 140), kBlue, "New train!", 60);
    unlock.Active(false);
    stageWin.panel.Get("BattleResultPanel")
        .Set("btnNextLevel", next.Ref("Button"))
        .Set("btnTreasureChest", chest.Ref("Button"))
        .Set("btnNewUnlock", unlock.Ref("Button"))
        .Set("levelText", levelText.Ref("ShrinkText"))
        .Set("allClearedNotice", cleared.Ref())
        .Set("trainBadge", badgeTrain.Ref("Image"))
        .Set("badge", badge.Ref("RectTransform"))
        .Set("badgeBesideNotice", badgeBesideNotice.Ref("RectTransform"))
        .Set("keySlots", keySlots)
        .Set("totalGoldNumText", stageGold.Ref("ShrinkText"))
        .Set("winEffect", stageWin.winEffect->Ref("ParticleEffect"));

    // Won gold stage: collect the run's gold, or five times as much after a video; the coins
    // fly from the amount won to the total.
    ResultWidgets goldWin = ResultPanel(ui, "GoldWinPanel", canvas, 0, "GOLD STAGE!", kGold, true);
    TotalGoldWidgets total = TotalGold(ui, goldWin.card, Top(190, 360, 110));
    Obj wonCoin = ui.Picture("WonCoin", goldWin.card, Center(-190, 170, 220, 220), "coin");
    Obj won =
        ui.FittedLabel("GetGoldText", goldWin.card, Center(110, 170, 400, 160), "0", 140, 56, kGold, Align::MiddleLeft);
    // The piece of a train the win paid, and the train itself with its last piece.
    Obj pieceRoot = ui.Box("Piece", goldWin.card, Center(0, -10, 760, 100), kPlate, PillLook());
    Obj pieceImg = ui.Picture("PieceTrain", pieceRoot, Place{0, 0.5, 70, 0, 92, 92}, "train_paint", kGold);
    Obj pieceText = ui.FittedLabel("PieceText", pieceRoot, Place{0, 0.5, 420, 0, 560, 90}, "", 50, 28);
    pieceRoot.Active(false);
    Obj goldUnlock = ui.Button("NewUnlockButton", goldWin.card, Center(0, -115, 560, 100), kBlue, "", 0);
    Obj goldUnlockText = ui.FittedLabel("Text", goldUnlock, Fill(), "New train!", 50, 28);
    goldUnlock.Active(false);
    // The gold panel's coins turn about their upright axis, as coins on a table spin.
    for (Obj* c : {&wonCoin, &total.coin}) c->Add("RotateSelf", {{"mSpeed", Vec(0, 150, 0)}});
    Obj from = ui.Rect("MoveGoldFrom", goldWin.card, Center(-190, 170, 10, 10));
    Obj to = ui.Rect("MoveGoldTo", total.coin, Fill());
    Obj coin = ui.Picture("MoveGold", goldWin.card, Center(-190, 170, 110, 110), "coin");
    coin.Active(false);
    Obj getGold = ui.Button("GetGoldButton", goldWin.card, Bottom(320, 760, 190), kGreen, "Collect x5", 80, "play");
    Obj noThanks = ui.Button("NoThanksButton", goldWin.card, Bottom(115, 520, 150), kGrey, "Collect", 64);
    goldWin.panel.Get("BattleResultPanel")
        .Set("btnNewUnlock", goldUnlock.Ref("Button"))
        .Set("newUnlockText", goldUnlockText.Ref("ShrinkText"))
        .Set("pieceRoot", pieceRoot.Ref())
        .Set("pieceImg", pieceImg.Ref("Image"))
        .Set("pieceText", pieceText.Ref("ShrinkText"))
        .Set("btnGetGold", getGold.Ref("Button"))
        .Set("btnGoldNoThanks", noThanks.Ref("Button"))
        .Set("totalGoldNumText", total.text.Ref("ShrinkText"))
        .Set("getGoldNumText", won.Ref("ShrinkText"))
        .Set("moveGold", coin.Ref("Image"))
        .Set("moveGoldFrom", from.Ref())
        .Set("moveGoldTo", to.Ref())
        .Set("winEffect", goldWin.winEffect->Ref("ParticleEffect"));

    // Crash: continue by video while the countdown ring empties, else try again.
    ResultWidgets fail = ResultPanel(ui, "FailPanel", canvas, 1, "CRASHED!", kRed, false);
    // The offer stands while the countdown state plays: after "show", kContinueSeconds in which
    // the ring empties; played through with the panel still waiting, the offer is declined.
    fail.panel.Get("Animator")
        .Set("states", json::array({{{"name", "Idle"}, {"loop", true}},
                                    {{"name", "show"}, {"length", 0.35}, {"next", "countdown"}},
                                    {{"name", "countdown"},
                                     {"length", kContinueSeconds},
                                     {"next", "Idle"},
                                     {"behaviours", json::array({{{"type", "FailedAnimatorStatus"}}})}}}))
        .Set("anyState", json::array({{{"trigger", "show"}, {"to", "show"}}}));
    ui.Picture("Wreck", fail.card, Center(0, 330, 250, 250), "crash");
    ui.Label("Why", fail.card, Center(0, 170, 860, 70), "The train ran into its own wagons", 46);
    Obj track = ui.Picture("CountdownTrack", fail.card, Center(0, 20, 230, 230), "ring_track");
    Obj ring = ui.Picture("Countdown", fail.card, Center(0, 20, 230, 230), "ring", kGold);
    ring.Get("Image").Set("mFillMethod", 2);
    Obj playIcon = ui.Picture("CountdownIcon", ring, Center(8, 0, 96, 96), "play");
    playIcon.Active(false);
    Obj seconds = ui.Label("CountdownSeconds", ring, Center(0, 0, 160, 140), "5", 110);
    ring.Add(
        "CountdownRing",
        {{"mAnimator", fail.panel.Ref("Animator")}, {"mSecondsText", seconds.Ref("Text")}, {"mIcon", playIcon.Ref()}});
    Obj ask = ui.Label("ContinueQuestion", fail.card, Center(0, -145, 900, 90), "Continue?", 72);
    Obj cont = ui.Button("ContinueButton", fail.card, Bottom(300, 760, 180), kGreen, "Continue", 76, "play");
    // Tapped while its video is still loading, the button says so in place of its label, with a
    // turning ring, while the countdown holds.
    Obj videoWait = ui.Box("LoadingVideo", cont, Fill(), kGreen, ButtonLook(kGreen));
    videoWait.Active(false);
    Obj waitRing = ui.Picture("Ring", videoWait, Place{0, 0.5, 95, 0, 96, 96}, "ring", kWhite);
    waitRing.Get("Image").Set("mFillMethod", 2).Set("mFillAmount", 0.75);
    waitRing.Add("RotateSelf", {{"mSpeed", Vec(0, 0, -300)}});
    ui.FittedLabel("Text", videoWait, Place{0.5, 0.5, 50, 0, 560, 120}, "Loading video…", 58, 30);
    fail.panel.Add(
        "ContinueVideoWait",
        {{"mSpinner", videoWait.Ref()}, {"mButton", cont.Ref("Button")}, {"mCountdown", fail.panel.Ref("Animator")}});
    Obj decline = ui.Button("NotContinueButton", fail.card, Bottom(110, 520, 140), kGrey, "No thanks", 60);
    Obj retry = ui.Button("TryAgainButton", fail.card, Bottom(240, 660, 200), kBlue, "TRY AGAIN", 88);
    retry.Active(false);
    // Once only the retry is left, how far the run got fills the room the offer leaves.
    Obj progress = ui.Rect("RunProgress", fail.card, Center(0, -40, 760, 200));
    Obj progressContent = ui.Rect("Content", progress, Fill());
    progressContent.Active(false);
    Obj progressLine = ui.FittedLabel("Line", progressContent, Top(40, 760, 80), "", 52, 30);
    Obj progressBack = ui.Box("BarBack", progressContent, Bottom(45, 640, 56), kPlate, PillLook());
    Look progressLook = PillLook();
    progressLook.shade = 0.3;
    Obj progressBar = ui.Box("BarFill", progressBack, Fill(), kGreen, progressLook);
    progressBar.Get("Image").Set("mFillAmount", 0);
    progress.Add("FailProgress", {{"mShowWith", retry.Ref()},
                                  {"mContent", progressContent.Ref()},
                                  {"mBar", progressBar.Ref("Image")},
                                  {"mText", progressLine.Ref("ShrinkText")}});
    fail.panel.Get("BattleResultPanel")
        .Set("failWaitingGos", json::array({track.Ref(), ring.Ref(), ask.Ref()}))
        .Set("btnContinue", cont.Ref("Button"))
        .Set("btnNotContinue", decline.Ref("Button"))
        .Set("btnTryAgain", retry.Ref("Button"))
        .Set("continueWait", fail.panel.Ref("ContinueVideoWait"));

    // During a run the pause button stands where the gear was on the home screen, clear of the
    // progress header; it shows only while a run is on and not held.
    Obj pauseTrigger = ui.Rect("PauseTrigger", canvas, Fill());
    Obj pauseBtn = ui.Button("PauseButton", pauseTrigger, TopRight(110, 110, 140, 140), kGrey, "", 0, "pause");
    pauseBtn.Active(false);
    pauseTrigger.Add("PauseTrigger", {{"pauseBtn", pauseBtn.Ref("Button")}});
    Obj pause = PausePanel(ui, canvas);

    Obj settings = SettingPanel(ui, canvas);
    Obj trainStore = TrainStorePanel(ui, canvas);
    Obj treasure = TreasureChestPanel(ui, canvas);

    // Last on the canvas, so the crash shows over the fail panel that opens with it.
    Obj crashFlash = ui.Rect("CrashFlash", canvas, Fill());
    Obj tint = ui.Image("Tint", crashFlash, Fill(), Colour(0.95, 0.12, 0.1, 0));
    tint.Active(false);
    Obj burst = ui.Picture("Burst", crashFlash, Center(0, 0, 420, 420), "burst");
    burst.Active(false);
    crashFlash.Add("CrashFlash", {{"mTint", tint.Ref("Image")}, {"mBurst", burst.Ref("Image")}});

    canvas.Add("MainUI", {{"homePanel", home.Ref("HomePanel")},
                          {"battleProgressPanels", json::array({stageProgress.Ref("BattleProgressPanel"),
                                                                goldProgress.Ref("BattleProgressPanel")})},
                          {"settingPanel", settings.Ref("SettingPanel")},
                          {"guiderPanel", guide.Ref("BasePanel")},
                          {"trainStorePanel", trainStore.Ref("TrainStorePanel")},
                          {"treasureChestPanel", treasure.Ref("TreasureChestPanel")},
                          {"stageWinPanel", stageWin.panel.Ref("BattleResultPanel")},
                          {"goldWinPanel", goldWin.panel.Ref("BattleResultPanel")},
                          {"failPanel", fail.panel.Ref("BattleResultPanel")},
                          {"pausePanel", pause.Ref("PausePanel")}});
    return s;
}

}  // namespace scenegen
