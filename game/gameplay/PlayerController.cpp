#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Guard.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Sequence.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/MainCamera.h"
#include "game/gameplay/SwipeCode.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/RunEvents.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/stage/StageReward.h"

namespace Tovric {

namespace {

// A car made from its template, riding on a follower's object.
template <class Car>
Car* MountCar(Car* prefab, eng::SceneObject* follower) {
    Car* car = eng::Instantiate(prefab, follower);
    if (!car) throw std::invalid_argument("the player's train: a car template is missing");
    eng::Transform& t = car->GetTransform();
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalPosition(glm::vec3(0));
    return car;
}

}  // namespace

void PlayerController::Visit(eng::FieldVisitor& v) {
    v.Field("mPlayerTrainDelegete", mPlayerTrainDelegete);
    v.Field("mVeltra", mVeltra);
    v.Bounded("mTrainSpeed", mTrainSpeed, 0, 1000);
    v.Field("mOffsetZ", mOffsetZ);
    v.Field("mCameraMoveSupport", mCameraMoveSupport);
    v.Field("mCameraMoveMinZ", mCameraMoveMinZ);
    v.Field("mTrainWeagons", mTrainWeagons);
    v.Field("mTrainHead", mTrainHead);
}

void PlayerController::Awake() {
    mInstance = this;
    EventManager::Listen<RunStarted>(this, [](const RunStarted&) {
        // The train waiting at a junction makes the stop sound at the head car; a handler
        // already in place stays.
        PlayerTrainDelegete& steering = PlayerTrainDelegete::Require();
        if (!steering.OnStopAtPos)
            steering.OnStopAtPos = [] {
                AudioManager::Require().PlayAudio(
                    AudioClipDictionary::Require().GetAudioClip(AudioType::TrainStopAtPos),
                    PlayerController::mInstance->mTrainHead->GetTransform().Position());
            };
    });
    EventManager::Listen<RunStarted>(this, [this](const RunStarted&) {
        // The bonus level's fanfare greets its run; a run going on after a continue (the crash
        // not yet left behind) has had it.
        const BattleManager* battle = BattleManager::instance();
        if (BattleTable::Require().mStageType == BattleStageType::Gold && battle && !battle->mIsGameOver)
            GameSound::Play(AudioType::GoldStageStart, GetTransform().Position());
    });
    EventManager::Listen<RunCrashed>(this, [this](const RunCrashed&) { StopTrain(); });
    EventManager::Listen<RunResultShown>(this, [this](const RunResultShown&) { mResultShown = true; });
    EventManager::Listen<RunReady>(this, [this](const RunReady&) { mResultShown = false; });
    EventManager::Listen<RunContinued>(this, [this](const RunContinued&) { ContinueGame(); });
}

::Train& PlayerController::PlayerTrain() const {
    auto& trains = mVeltra->VeltraData.Trains;
    if (trains.empty()) throw std::out_of_range("the level's track has no player train (Trains[0])");
    return trains[0];
}

void PlayerController::InitTrain(TrainNodeHead* headPrefab, TrainNodeWeagon* bodyPrefab, int gap) {
    std::vector<Follower>& W = PlayerTrain().Wagons;
    const int n = static_cast<int>(W.size());
    if (n == 0) throw std::out_of_range("the level's player train has no followers");
    gap = std::max(gap, 1);
    mTrainHead = MountCar(headPrefab, W[n - 1].FollowerGO.Get());
    mTrainWeagons.clear();
    for (int index = n - 1 - gap, c = 0; index >= 0; index -= gap, ++c) {
        TrainNodeWeagon* wagon = MountCar(bodyPrefab, W[index].FollowerGO.Get());
        wagon->mIndex = c;
        wagon->HideWeagon();
        mTrainWeagons.push_back(wagon);
    }
    if (eng::SceneObject* camera = MainCamera::Object())
        mOffsetZ = camera->GetTransform().Position().z - mTrainHead->GetTransform().Position().z;
}

void PlayerController::Update() {
    mVeltra->mTrainClassSpeed = mTrainSpeed;
    TurnByKeys();
}

void PlayerController::TurnByKeys() {
    // One turn per frame at most: the first key down in this order wins. The arrow keys steer
    // as the letters do, each in its letter's place.
    static constexpr std::pair<eng::Key, int> kKeys[] = {
        {eng::Key::A, SwipeCode::Left},  {eng::Key::LeftArrow, SwipeCode::Left},
        {eng::Key::D, SwipeCode::Right}, {eng::Key::RightArrow, SwipeCode::Right},
        {eng::Key::W, SwipeCode::Up},    {eng::Key::UpArrow, SwipeCode::Up},
        {eng::Key::S, SwipeCode::Down},  {eng::Key::DownArrow, SwipeCode::Down}};
    for (const auto& [key, direction] : kKeys) {
        if (eng::Input::GetKeyDown(key)) {
            // On a desktop the keys are the player's whole control: after a continue they
            // start the train again as a swipe does (the start screen still needs a swipe or
            // the start button).
            if (WaitsAfterContinue()) TryToSwapStart();
            TryToTrun(direction);
            return;
        }
    }
}

bool PlayerController::WaitsAfterContinue() const {
    // Crashed, and the fail panel no longer up: the run was continued.
    const BattleManager* battle = BattleManager::instance();
    return battle && battle->IsCrashed() && !mResultShown;
}

void PlayerController::LateUpdate() {
    MoveCamera();
}

void PlayerController::MoveCamera() {
    if (!mTrainHead || !mCameraMoveSupport) return;
    eng::SceneObject* camera = MainCamera::Object();
    if (!camera) return;
    eng::Transform& t = camera->GetTransform();
    glm::vec3 p = t.Position();
    p.z = std::max(mTrainHead->GetTransform().Position().z + mOffsetZ, mCameraMoveMinZ);
    t.SetPosition(p);
}

void PlayerController::TryToTrunUp() {
    TryToSwapStart();
    TryToTrun(SwipeCode::Up);
}
void PlayerController::TryToTrunDown() {
    TryToSwapStart();
    TryToTrun(SwipeCode::Down);
}
void PlayerController::TryToTrunLeft() {
    TryToSwapStart();
    TryToTrun(SwipeCode::Left);
}
void PlayerController::TryToTrunRight() {
    TryToSwapStart();
    TryToTrun(SwipeCode::Right);
}

// A swipe (or key) made while a run's result is on the screen was made on that screen, not on
// the level: it neither starts a new run nor sends a crashed train on for free.

void PlayerController::TryToSwapStart() {
    const BattleManager* battle = BattleManager::instance();
    if (!battle || battle->isGaming || mResultShown) return;
    EventManager::Raise(RunStartAsked{});
}

void PlayerController::TryToTrun(int direction) {
    BattleManager* battle = BattleManager::instance();
    if ((battle && !battle->isGaming) || mResultShown) return;
    if (GuiderManager* guide = GuiderManager::instance()) guide->OperateActing();
    mPlayerTrainDelegete->TrainContinue(direction);
    if (!battle || !battle->mIsGameOver) return;
    // After a crash and a continue the train stands where it crashed: the swipe restarts it
    // there. A train that crashed while waiting at a junction is sent on from the junction
    // by the steering instead, and only by a swipe that matches a branch.
    if (!PlayerTrain().IsActive && !mPlayerTrainDelegete->IsWaitingAtJunction()) StartTrain();
    if (!PlayerTrain().IsActive) return;
    battle->mIsGameOver = false;
    // The last pickup was met in the very pass that crashed: no pickup is left to ask again,
    // so the run that goes on is won here.
    if (std::exchange(mWinPending, false) && battle->IsWin()) OnWin();
}

void PlayerController::StartTrain() {
    PlayerTrain().IsActive = true;
}

void PlayerController::StopTrain() {
    PlayerTrain().IsActive = false;
}

void PlayerController::SetVeltraSpeed(int speed) {
    mVeltra->mTrainClassSpeed = speed;
}

void PlayerController::OnCollected() {
    BattleManager* battle = BattleManager::instance();
    if (!battle) return;
    // A pickup the head meets after the run has ended (in the frame of a crash, say) neither
    // grows the train nor wins the level the player has just lost; but its points count, and
    // if they reach the pass score a continued run is won as soon as it goes on.
    if (!battle->isGaming) {
        mWinPending = mWinPending || (battle->mIsGameOver && battle->IsWin());
        return;
    }
    const int body = battle->GetTrainBodyCount();
    if (battle->IsWin()) OnWin();
    const int shown = std::min(body, static_cast<int>(mTrainWeagons.size()));
    for (int i = 0; i < shown; ++i) mTrainWeagons[i]->ShowWeagon();
}

void PlayerController::OnCrash() {
    // The head meeting two wagons in one pass crashes once: the run has already ended. Nor
    // does a level won in this pass turn into a lost one.
    if (mWon) return;
    if (const BattleManager* battle = BattleManager::instance(); battle && battle->IsCrashed()) return;
    StopTrain();
    mTrainHead->OnCrash();
    GameSound::Play(AudioType::Crash, mTrainHead->GetTransform().Position());
    GameSound::Vibrate();
    CameraShake::Start();
    if (BattleManager* battle = BattleManager::instance()) battle->Fail();
}

void PlayerController::OnWin() {
    // Pickups the head meets in the same frame as the winning one (or a gold piece beyond the
    // pass score) still report a win; the level is won, and its stage advanced, once.
    if (mWon) return;
    mWon = true;
    BattleTable& table = BattleTable::Require();
    // The win is saved before anything else happens at it: a report, a sound or the
    // celebration that fails, or a player who leaves during it, cannot lose it.
    const int wonStage = table.mStageNo;
    table.NextStage();
    // The key or piece the win pays is saved with it, before the celebration.
    eng::Guard::Run("the win's reward", [&] {
        const WinReward reward = StageReward::Grant(table.mStageType);
        if (BattleManager* battle = BattleManager::instance()) battle->battleResult->reward = reward;
    });
    StopTrain();
    if (AppsflyerManager* analytics = AppsflyerManager::instance())
        eng::Guard::Run("the level-finish report",
                        [&] { analytics->Tracking_Level("finish", std::to_string(wonStage)); });
    GameSound::Play(AudioType::LevelFinish, GetTransform().Position());
    GameSound::Vibrate();
    auto celebration = eng::Sequence::Create();
    celebration.AppendInterval(0.1f);
    celebration.AppendCallback([this] { mTrainHead->OnWin(); });
    const float frame = eng::Time::DeltaTime();
    for (const auto& w : mTrainWeagons) {
        celebration.AppendInterval(frame);
        TrainNodeWeagon* wagon = w.Get();
        if (!wagon || !wagon->mIsActive) break;
        celebration.AppendCallback([w] { w->OnWin(); });
    }
    celebration.AppendCallback([] { BattleManager::Require().WinAnimationFinish(); });
    celebration.SetTarget(this);
}

void PlayerController::ContinueGame() {
    for (const auto& wagon : mTrainWeagons) wagon->HideWeagon();
    mTrainHead->ContinueGame();
}

void PlayerController::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

}  // namespace Tovric
