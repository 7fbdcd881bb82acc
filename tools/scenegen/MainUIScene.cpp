#include "tools/scenegen/Scenes.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

namespace {

// The game's colours.
const json kDim = Colour(0.05, 0.07, 0.12, 0.86);
const json kPlate = Colour(0, 0, 0, 0.45);
const json kWhite = Colour(1, 1, 1);
const json kGreen = Colour(0.18, 0.72, 0.33);
const json kBlue = Colour(0.2, 0.5, 0.92);
const json kGold = Colour(1, 0.78, 0.15);
const json kRed = Colour(0.92, 0.27, 0.25);
const json kGrey = Colour(0.4, 0.43, 0.5);
const json kCard = Colour(0.13, 0.17, 0.27, 0.97);

// A panel covering the screen, hidden until it is opened.
Obj Panel(UiBuilder& ui, const std::string& name, const Obj& canvas, const std::string& type, json fields = {}) {
    Obj panel = ui.Rect(name, canvas, Fill());
    panel.Active(false);
    panel.Add(type, fields.is_null() ? json::object() : std::move(fields));
    return panel;
}

// A result screen: a dimmed backdrop that keeps taps off the level, its appear animation and a
// title.
Obj ResultPanel(UiBuilder& ui, const std::string& name, const Obj& canvas, int resultType, const std::string& title,
                const json& colour) {
    Obj panel = Panel(ui, name, canvas, "BattleResultPanel", {{"battleResultType", resultType}});
    panel.Add("Animator");
    ui.Image("Back", panel, Fill(), kDim, true);
    ui.Label("Title", panel, Top(420, 1040, 160), title, 116, colour);
    return panel;
}

struct TotalGoldWidgets {
    Obj text;
    Obj coin;
};

// The player's gold in the top right corner.
TotalGoldWidgets TotalGold(UiBuilder& ui, const Obj& panel) {
    Obj box = ui.Image("TotalGold", panel, TopRight(210, 120, 360, 120), kPlate);
    Obj coin = ui.Image("Coin", box, Center(-120, 0, 80, 80), kGold);
    Obj text = ui.Label("TotalGoldText", box, Center(40, 0, 240, 100), "0", 64, kWhite, Align::MiddleLeft);
    return {text, coin};
}

// Bursts of sparks over the middle of the screen while a win panel is open.
Obj WinEffect(UiBuilder& ui, const Obj& panel) {
    Obj effect = ui.Rect("WinEffect", panel, Center(0, 260, 10, 10));
    effect.Active(false);
    effect.Add("ParticleEffect", {{"count", 40},
                                  {"speed", 700},
                                  {"lifetime", 1.2},
                                  {"gravity", 900},
                                  {"size", 22},
                                  {"loop", true},
                                  {"duration", 1.5}});
    return effect;
}

// A stand-in screen for the store and the treasure chest until they are built:
// its one button runs `method` of `target` (the panel itself when none is given).
Obj Placeholder(UiBuilder& ui, const std::string& name, const Obj& canvas, const std::string& title,
                const std::string& caption, const std::string& method, const Obj* target = nullptr) {
    Obj panel = Panel(ui, name, canvas, "BasePanel");
    ui.Image("Back", panel, Fill(), kDim, true);
    ui.Label("Title", panel, Top(420, 1000, 140), title, 96, kGold);
    ui.Label("Note", panel, Center(0, 80, 960, 200), "Coming soon", 56);
    Obj button = ui.Button("Button", panel, Bottom(520, 600, 180), kGrey, caption, 72);
    button.Get("Button").Set("mOnClick", Call(target ? *target : panel, method));
    return panel;
}

// One switch of the settings: its name and the on and off buttons in the same place, of which
// the panel shows the one that matches the setting.
struct SwitchWidgets {
    Obj on;
    Obj off;
};
SwitchWidgets Switch(UiBuilder& ui, const Obj& card, const std::string& name, const std::string& label, double y) {
    ui.Label(name + "Label", card, Center(-170, y, 460, 120), label, 68, kWhite, Align::MiddleLeft);
    Obj on = ui.Button(name + "OnButton", card, Center(230, y, 300, 140), kGreen, "ON", 64);
    Obj off = ui.Button(name + "OffButton", card, Center(230, y, 300, 140), kGrey, "OFF", 64);
    off.Active(false);
    return {on, off};
}

// The settings: sound and vibration switches, close and quit. The panel starts active so that
// its Init applies the stored sound setting with the scene's load; the main UI closes it then.
Obj SettingPanel(UiBuilder& ui, const Obj& canvas) {
    Obj panel = Panel(ui, "SettingPanel", canvas, "SettingPanel");
    panel.Active(true);
    panel.Add("Animator");
    ui.Image("Back", panel, Fill(), kDim, true);
    Obj card = ui.Image("Card", panel, Center(0, 40, 900, 1040), kCard, true);
    ui.Label("Title", card, Top(110, 700, 140), "Settings", 96, kGold);
    Obj close = ui.Button("CloseButton", card, TopRight(90, 90, 130, 130), kGrey, "X", 72);
    SwitchWidgets sound = Switch(ui, card, "Sound", "Sound", 190);
    SwitchWidgets shake = Switch(ui, card, "Vibration", "Vibration", -20);
    Obj quit = ui.Button("QuitButton", card, Bottom(150, 560, 160), kRed, "Quit", 72);
    quit.Get("Button").Set("mOnClick", Call(panel, "QuitGame"));
    panel.Get("SettingPanel")
        .Set("closeBtn", close.Ref("Button"))
        .Set("shakeOnBtn", shake.on.Ref("Button"))
        .Set("shakeOffBtn", shake.off.Ref("Button"))
        .Set("musicOnBtn", sound.on.Ref("Button"))
        .Set("musicOffBtn", sound.off.Ref("Button"));
    return panel;
}

Obj ProgressPanel(UiBuilder& ui, const std::string& name, const Obj& canvas, int battleType, const std::string& label,
                  const json& colour) {
    Obj panel = ui.Rect(name, canvas, Top(250, 940, 270));
    panel.Active(false);
    panel.Add("Animator");
    Obj level = ui.Label("LevelNo", panel, Top(55, 940, 100), label, 76);
    Obj back = ui.Image("BarBack", panel, Center(0, -15, 840, 60), kPlate);
    Obj fill = ui.Image("BarFill", back, Fill(), colour);
    fill.Get("Image").Set("mFillAmount", 0);
    Obj score = ui.Label("ProgressText", panel, Bottom(45, 940, 70), "0/0", 56);
    panel.Add("BattleProgressPanel", {{"battleType", battleType},
                                      {"mAnimator", panel.Ref("Animator")},
                                      {"levelNoText", level.Ref("Text")},
                                      {"gameProgressImg", fill.Ref("Image")},
                                      {"gameProgressText", score.Ref("Text")}});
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
    // Below the progress display, which shows over the home screen too.
    Obj icon = ui.Image("GameIcon", home, Top(640, 860, 320), Colour(0.1, 0.45, 0.3, 0.92));
    ui.Label("Title", icon, Center(0, 40, 840, 170), "quorbel", 150, kGold);
    ui.Label("Tagline", icon, Center(0, -90, 840, 70), "steer the train, clear the forest", 46);
    Obj start = ui.Button("StartButton", home, Bottom(420, 660, 210), kGreen, "START", 100);
    Obj setting = ui.Button("SettingButton", home, TopRight(150, 110, 240, 130), kGrey, "Settings", 46);
    Obj store = ui.Button("StoreButton", home, TopLeft(150, 110, 240, 130), kBlue, "Store", 46);
    store.Active(false);
    home.Get("HomePanel")
        .Set("settingBtn", setting.Ref("Button"))
        .Set("storeBtn", store.Ref("Button"))
        .Set("startBtn", start.Ref("Button"))
        .Set("gameIcon", icon.Ref("Image"));

    // Progress of the run, one display per stage type.
    Obj stageProgress = ProgressPanel(ui, "StageProgressPanel", canvas, 1, "Level 1", kGreen);
    Obj goldProgress = ProgressPanel(ui, "GoldProgressPanel", canvas, 2, "Gold Level", kGold);

    // The tutorial hint, opened when the player stays idle during a run.
    Obj guide = Panel(ui, "GuidePanel", canvas, "BasePanel");
    Obj hint = ui.Image("HintBox", guide, Bottom(700, 960, 280), kPlate);
    ui.Label("HintText", hint, Fill(), "Swipe up, down, left or right\nat a junction to steer", 58);

    // Won normal stage: next level, or the treasure chest with three keys.
    Obj stageWin = ResultPanel(ui, "StageWinPanel", canvas, 0, "LEVEL CLEAR!", kGold);
    Obj levelText = ui.Label("LevelText", stageWin, Top(600, 900, 120), "Level 1", 84);
    Obj stageGold = TotalGold(ui, stageWin).text;
    Obj next = ui.Button("NextLevelButton", stageWin, Bottom(520, 660, 200), kGreen, "NEXT", 96);
    Obj chest = ui.Button("TreasureChestButton", stageWin, Bottom(520, 660, 200), kGold, "OPEN CHEST", 76);
    Obj unlock = ui.Button("NewUnlockButton", stageWin, Bottom(780, 560, 150), kBlue, "New train!", 60);
    unlock.Active(false);
    Obj stageEffect = WinEffect(ui, stageWin);
    stageWin.Get("BattleResultPanel")
        .Set("btnNextLevel", next.Ref("Button"))
        .Set("btnTreasureChest", chest.Ref("Button"))
        .Set("btnNewUnlock", unlock.Ref("Button"))
        .Set("levelText", levelText.Ref("Text"))
        .Set("totalGoldNumText", stageGold.Ref("Text"))
        .Set("winEffect", stageEffect.Ref("ParticleEffect"));

    // Won gold stage: collect the run's gold, or five times as much after a video; the coins
    // fly from the amount won to the total.
    Obj goldWin = ResultPanel(ui, "GoldWinPanel", canvas, 0, "GOLD STAGE!", kGold);
    ui.Image("WonCoin", goldWin, Center(-190, 260, 150, 150), kGold);
    Obj won = ui.Label("GetGoldText", goldWin, Center(70, 260, 400, 150), "0", 128, kGold, Align::MiddleLeft);
    Obj from = ui.Rect("MoveGoldFrom", goldWin, Center(-190, 260, 10, 10));
    TotalGoldWidgets total = TotalGold(ui, goldWin);
    Obj to = ui.Rect("MoveGoldTo", total.coin, Fill());
    Obj coin = ui.Image("MoveGold", goldWin, Center(-190, 260, 90, 90), kGold);
    coin.Active(false);
    Obj getGold = ui.Button("GetGoldButton", goldWin, Bottom(640, 760, 200), kGreen, "Collect x5 (video)", 66);
    Obj noThanks = ui.Button("NoThanksButton", goldWin, Bottom(390, 560, 160), kGrey, "Collect", 64);
    Obj goldEffect = WinEffect(ui, goldWin);
    goldWin.Get("BattleResultPanel")
        .Set("btnGetGold", getGold.Ref("Button"))
        .Set("btnGoldNoThanks", noThanks.Ref("Button"))
        .Set("totalGoldNumText", total.text.Ref("Text"))
        .Set("getGoldNumText", won.Ref("Text"))
        .Set("moveGold", coin.Ref("Image"))
        .Set("moveGoldFrom", from.Ref())
        .Set("moveGoldTo", to.Ref())
        .Set("winEffect", goldEffect.Ref("ParticleEffect"));

    // Crash: continue by video while the countdown runs, else try again.
    Obj fail = ResultPanel(ui, "FailPanel", canvas, 1, "CRASHED!", kRed);
    Obj ring = ui.Image("Countdown", fail, Center(0, 170, 320, 320), kWhite);
    ring.Get("Image").Set("mFillMethod", 2);
    Obj ask = ui.Label("ContinueQuestion", fail, Center(0, -70, 900, 110), "Continue?", 80);
    Obj cont = ui.Button("ContinueButton", fail, Bottom(640, 760, 200), kGreen, "Continue (video)", 68);
    Obj decline = ui.Button("NotContinueButton", fail, Bottom(400, 560, 160), kGrey, "No thanks", 64);
    Obj retry = ui.Button("TryAgainButton", fail, Bottom(520, 660, 200), kBlue, "TRY AGAIN", 88);
    retry.Active(false);
    fail.Get("BattleResultPanel")
        .Set("failWaitingGos", json::array({ring.Ref(), ask.Ref()}))
        .Set("btnContinue", cont.Ref("Button"))
        .Set("btnNotContinue", decline.Ref("Button"))
        .Set("btnTryAgain", retry.Ref("Button"));

    // Stand-ins until the store and treasure chest screens are built.
    Obj settings = SettingPanel(ui, canvas);
    Obj trainStore = Placeholder(ui, "TrainStorePanel", canvas, "Train Store", "Close", "Close");
    // Leaving the chest screen goes on to the next level through the stage win panel.
    Obj treasure =
        Placeholder(ui, "TreasureChestPanel", canvas, "Treasure Chest", "Continue", "OnClickNextLevel", &stageWin);

    canvas.Add("MainUI", {{"homePanel", home.Ref("HomePanel")},
                          {"battleProgressPanels", json::array({stageProgress.Ref("BattleProgressPanel"),
                                                                goldProgress.Ref("BattleProgressPanel")})},
                          {"settingPanel", settings.Ref("SettingPanel")},
                          {"guiderPanel", guide.Ref("BasePanel")},
                          {"trainStorePanel", trainStore.Ref("BasePanel")},
                          {"treasureChestPanel", treasure.Ref("BasePanel")},
                          {"stageWinPanel", stageWin.Ref("BattleResultPanel")},
                          {"goldWinPanel", goldWin.Ref("BattleResultPanel")},
                          {"failPanel", fail.Ref("BattleResultPanel")}});
    return s;
}

}  // namespace scenegen
