#include <iterator>
#include <string>

#include "tools/scenegen/Scenes.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

namespace {

// Which sound plays for each kind of effect, in the order of the kinds.
const char* const kSoundFiles[] = {
    "audio/button_click.wav",      // ButtonClick
    "audio/tree_cut.wav",          // ColloectTree
    "audio/gold_pickup.wav",       // CollectGold
    "audio/train_stop.wav",        // TrainStopAtPos
    "audio/tree_finish.wav",       // CollectTreeFinish
    "audio/gold_finish.wav",       // CollectGoldFinish
    "audio/gold_stage_start.wav",  // GoldStageStart
    "audio/level_finish.wav",      // LevelFinish
    "audio/train_grow.wav",        // TrainGrow
    "audio/crash.wav",             // Crash
    "audio/fail.wav",              // Fail
    "audio/unlock.wav",            // Unlock
};

// Enough sources for the busiest moments (a pickup, a wagon joining and a click at once); the
// pool grows by itself when they are all busy.
constexpr int kAudioSources = 4;

void AddAudio(SceneBuilder& s, const Obj& managers) {
    Obj audio = s.Add("AudioManager", managers);
    json pool = json::array();
    for (int i = 0; i < kAudioSources; ++i) {
        Obj source = s.Add("AudioObject " + std::to_string(i), audio);
        source.Active(false);
        source.Add("AudioSource");
        source.Add("AudioObject", {{"mAudioSource", source.Ref("AudioSource")}});
        pool.push_back(source.Ref("AudioObject"));
    }
    // The music loop plays from start-up under the effects; the sound switch leaves it alone,
    // as it only sets the effects' volume. The audio manager starts it once the saved Music
    // switch is known, so a player who turned it off never hears a note of it.
    Obj music = s.Add("BGM", audio);
    music.Add("AudioSource", {{"mClip", Asset("audio/music_loop.wav")}, {"mVolume", 0.45}, {"mLoop", true}});
    audio.Add("AudioManager", {{"mAudioList", pool}, {"mBGMAudio", music.Ref("AudioSource")}});

    json clips = json::array();
    for (int type = 0; type < int(std::size(kSoundFiles)); ++type)
        clips.push_back({{"mType", type}, {"mClip", Asset(kSoundFiles[type])}});
    s.Add("AudioClipDictionary", managers).Add("AudioClipDictionary", {{"audioClipMsgs", clips}});
}

// The loading screen's own look: its backdrop with the game's logo, under a view of the overlay.
const json kBackdrop = Colour(0.07, 0.2, 0.17, 1);
const Look kBackdropLook{.shade = 0.45};
void LoadingScreen(UiBuilder& ui, const Obj& view) {
    ui.Box("Backdrop", view, Fill(), kBackdrop, kBackdropLook);
    Obj logo = ui.Rect("Logo", view, Center(0, 260, 900, 520));
    ui.Picture("Train", logo, Center(0, 90, 300, 300), "train_owned");
    ui.Label("Title", logo, Center(0, -140, 900, 180), "quorbel", 150, Colour(1, 0.78, 0.15));
}

// The loading overlay, on a canvas of its own above the main UI; it stays for the whole run. It
// takes every tap while it shows; each view brings its own look. Loading and waiting for a level
// show the loading screen, which hides the level while it is swapped. The no-video notice only
// dims the screen under it, so the player keeps the screen they asked for a video on in view.
void AddLoadingOverlay(SceneBuilder& s) {
    UiBuilder ui(s);
    Obj canvas = ui.Canvas("LoadingCanvas", 100);
    canvas.Add("DonotDestory");
    Obj panel = ui.Image("LoadingPanel", canvas, Fill(), Colour(0, 0, 0, 0), true);

    // The bar stands from the first frame, empty, so the game never opens on a bare screen.
    Obj progress = ui.Rect("Progress", panel, Fill());
    LoadingScreen(ui, progress);
    Obj barArea = ui.Rect("BarArea", progress, Center(0, -300, 900, 240));
    Obj back = ui.Box("BarBack", barArea, Top(60, 860, 70), Colour(0, 0, 0, 0.45), PillLook());
    Look barLook = PillLook();
    barLook.shade = 0.3;
    Obj bar = ui.Box("Bar", back, Fill(), Colour(0.18, 0.72, 0.33), barLook);
    bar.Get("Image").Set("mFillAmount", 0);
    Obj caption = ui.Label("Caption", barArea, Bottom(50, 900, 80), "", 52);

    Obj circle = ui.Rect("Waiting", panel, Fill());
    circle.Active(false);
    LoadingScreen(ui, circle);
    Obj ring = ui.Picture("Ring", circle, Center(0, -240, 200, 200), "ring", Colour(1, 0.78, 0.15));
    ring.Get("Image").Set("mFillMethod", 2).Set("mFillAmount", 0.75);
    // A ring that stands still reads as a hang; clockwise, about one turn a second and a bit.
    ring.Add("RotateSelf", {{"mSpeed", Vec(0, 0, -300)}});
    ui.Label("Text", circle, Center(0, -455, 600, 90), "Please wait...", 56);

    Obj noVideo = ui.Image("NoVideo", panel, Fill(), Colour(0.04, 0.06, 0.12, 0.6));
    noVideo.Active(false);
    Obj notice = ui.Box("Notice", noVideo, Center(0, 0, 900, 300), Colour(0.92, 0.27, 0.25, 0.97), PanelLook());
    ui.Label("Text", notice, Fill(), "No video available right now.\nPlease try again later.", 56);

    panel.Add("LoadingPanel", {{"mProgressRoot", progress.Ref()},
                               {"mProgressBar", bar.Ref("Image")},
                               {"mProgressText", caption.Ref("Text")},
                               {"mCircleRoot", circle.Ref()},
                               {"mNoVideoRoot", noVideo.Ref()}});

    // After a level swap the backdrop fades off the new screen instead of vanishing at once.
    Obj fade = ui.Rect("LoadingFade", canvas, Fill());
    Obj curtain = ui.Box("Curtain", fade, Fill(), kBackdrop, kBackdropLook);
    curtain.Active(false);
    fade.Add("LoadingFade", {{"mCurtain", curtain.Ref("Image")}});
}

}  // namespace

// The scene the engine opens first: StartUp and the managers that live for the whole run.
// Everything under "Managers" survives the scene changes that follow.
SceneBuilder StartScene() {
    SceneBuilder s;
    s.Add("StartUp").Add("StartUp");
    s.Add("GameManager").Add("GameManager");
    Obj managers = s.Add("Managers");
    managers.Add("DonotDestory");
    s.Add("EventManager", managers).Add("EventManager");
    s.Add("DataManager", managers).Add("DataManager");
    s.Add("ConfigManager", managers)
        .Add("ConfigManager",
             {{"commonConfig", Asset("config/common.csv")}, {"stageConfig", Asset("config/stage.csv")}});
    // The counts of level scenes the game carries.
    s.Add("BattleTable", managers)
        .Add("BattleTable", {{"mMaxStageNo", kMaxStageNo}, {"mMaxGoldStageNo", kMaxGoldStageNo}});
    s.Add("BattleManager", managers).Add("BattleManager");
    s.Add("GuiderManager", managers).Add("GuiderManager");
    AddAudio(s, managers);
    // Analytics first, so that the ad manager's records carry the player's fields.
    s.AddPrefab("prefabs/AppsflyerManager.json", &managers);
    s.AddPrefab("prefabs/AdManager.json", &managers);
    AddLoadingOverlay(s);
    return s;
}

}  // namespace scenegen
