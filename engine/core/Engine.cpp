/*
 * Creates, wakes, updates and destroys scene objects, and runs the frame that ties these together.
 * A component enters through Register, which gives it a ticket and a place on the per-hook lists;
 * Wake brings Awake and OnEnable, StartNewComponents brings Start, and only then does RunHook call
 * its Update and LateUpdate. Destroy merely marks and queues: FlushDestroyed later runs the
 * closing hooks, and Sweep then drops the dead entries. Hooks may call back into the engine at
 * nearly any point, so state flags are set before a hook runs, and lists are walked in ways that
 * allow them to grow.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/Dispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

// These three read the current engine's clock and answer zero when there is no engine.
float Time::DeltaTime() {
    return gCurrent ? gCurrent->DeltaTime() : 0.0f;
}
double Time::RunningTime() {
    return gCurrent ? gCurrent->RunningTime() : 0.0;
}
long Time::FrameCount() {
    return gCurrent ? gCurrent->FrameCount() : 0;
}

// The newest engine becomes the current one. Handle -1 keeps the persistent scene apart from
// created scenes, whose handles count up from 1.
Engine::Engine() {
    mPersistentScene.name = "DontDestroyOnLoad";
    mPersistentScene.handle = -1;
    gCurrent = this;
    Application::SetQuitHandler([this] { RequestQuit(); });
}

Engine::~Engine() {
    // Closing the game destroys everything, so OnDestroy hooks (and singletons) see the end.
    for (auto& o : mObjects)
        if (!o->Parent()) Destroy(o.get());
    // Must run while gCurrent is still set, since OnDestroy hooks may use Engine::Current or the
    // free functions built on it.
    FlushDestroyed();
    // Preferences whose last write failed get one more try before the game is gone.
    Prefs::Flush();
    mRoutines.clear();
    mSystems.clear();
    mFoundSystems.clear();
    mPrefabObjects.clear();
    Dispatcher::Clear();
    // If another engine has become current since, its pointer and its quit handler must be left in
    // place.
    if (gCurrent == this) {
        gCurrent = nullptr;
        Application::SetQuitHandler(nullptr);
    }
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

void Destroy(Object* object) {
    Engine::Current().Destroy(object);
}

SceneObject* CreateObject(const std::string& name, SceneObject* parent) {
    return Engine::Current().CreateObject(name, parent);
}

// With a parent, the scene argument is not looked at. Without one, the object goes to the given
// scene, else the active one, else a new "Untitled" scene that becomes active, so a root object
// has a scene from the start.
SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent, Scene* scene) {
    auto obj = std::make_shared<SceneObject>(name);
    SceneObject* raw = obj.get();
    mObjects.push_back(std::move(obj));
    SceneObject::ObjectsChanged();
    if (parent) {
        raw->SetParent(parent, false);
    } else {
        if (!scene) scene = mActiveScene;
        if (!scene) scene = mActiveScene = CreateScene("Untitled", "");
        raw->mScene = scene;
    }
    return raw;
}

// Templates live in their own list, so Find, AllObjects and RootsOf pass them by while
// FindObjectById still reaches them. The flag makes Register and Wake turn their components away.
SceneObject* Engine::CreatePrefabObject(const std::string& name) {
    auto obj = std::make_shared<SceneObject>(name);
    obj->mIsPrefabAsset = true;
    SceneObject::HierarchyChanged();
    mPrefabObjects.push_back(obj);
    return obj.get();
}

// mScenes is a std::list, so the returned pointer stays valid when more scenes are added.
Scene* Engine::CreateScene(const std::string& name, const std::string& path) {
    mScenes.push_back(Scene{name, path, mNextSceneHandle++, true});
    return &mScenes.back();
}

std::vector<Scene*> Engine::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : mScenes)
        if (s.isLoaded) out.push_back(&s);
    return out;
}

// mPausedScenes counts the held scenes, so it may move only when the flag really changes: pausing
// twice and resuming once must bring it back to zero.
void Engine::SetScenePaused(Scene* scene, bool paused) {
    if (!scene || scene->paused == paused) return;
    scene->paused = paused;
    mPausedScenes += paused ? 1 : -1;
}

// A component is judged by its object's scene. Null, or an object without a scene, counts as not
// held.
bool Engine::IsInHeldScene(const Object* object) const {
    if (!object) return false;
    const SceneObject* o = dynamic_cast<const SceneObject*>(object);
    if (!o)
        if (const auto* c = dynamic_cast<const Component*>(object)) o = c->GetObject();
    const Scene* scene = o ? o->GetScene() : nullptr;
    return scene && scene->paused;
}

// Releasing the hold first keeps mPausedScenes right. The roots are only queued for destruction,
// and the Scene entry stays in mScenes marked as not loaded, so pointers to it remain valid. If it
// was the active scene, the first one still loaded takes over, or none.
void Engine::RemoveScene(Scene* scene) {
    SetScenePaused(scene, false);
    for (SceneObject* root : RootsOf(scene)) Destroy(root);
    scene->isLoaded = false;
    if (mActiveScene == scene) {
        mActiveScene = nullptr;
        for (auto& s : mScenes)
            if (s.isLoaded) {
                mActiveScene = &s;
                break;
            }
    }
}

std::vector<SceneObject*> Engine::RootsOf(const Scene* scene) const {
    std::vector<SceneObject*> out;
    for (auto& o : mObjects)
        if (!o->Parent() && o->mScene == scene && !o->IsPendingDestroy()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(mObjects.size());
    for (auto& o : mObjects)
        if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

SceneObject* Engine::FindObjectById(int id) const {
    for (auto& o : mObjects)
        if (o->InstanceId() == id && !o->IsDestroyed()) return o.get();
    for (auto& o : mPrefabObjects)
        if (o->InstanceId() == id) return o.get();
    return nullptr;
}

SceneObject* Engine::Find(const std::string& name) const {
    for (auto& o : mObjects)
        if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyed()) return o.get();
    return nullptr;
}

// The ticket has to be given before MayStart, which ignores a component whose ticket is 0.
void Engine::Register(Component* c) {
    if (c->GetObject()->IsPrefabAsset()) return;
    const ComponentEntry entry{c, c->weak_from_this()};
    c->mStartTicket = mNextTicket++;
    MayStart(c);
    mStartCheckDue = true;
    const unsigned hooks = c->FrameHooks();
    if (hooks & Component::kUpdate) mUpdaters.push_back(entry);
    if (hooks & Component::kLateUpdate) mLateUpdaters.push_back(entry);
}

void Engine::CallHook(Component* c, const char* hook, void (Component::*fn)()) {
    Guard::Run([&] { return c->Describe(hook); }, [&] { (c->*fn)(); });
}

// Brings a component as far as its state allows: Awake once in its life, then OnEnable if it is
// enabled and has not had it. Calling it again is harmless, which lets ActiveChanged use it for
// every reactivation.
void Engine::Wake(Component* c) {
    SceneObject* o = c->GetObject();
    if (o->IsPrefabAsset() || c->IsDestroyed() || !o->ActiveInHierarchy()) return;
    mStartCheckDue = true;
    MayStart(c);
    if (!c->mAwoken) {
        c->mAwoken = true;
        CallHook(c, "Awake", &Component::Awake);
    }
    // The object is checked again because Awake may have deactivated it; mEnableCalled covers an
    // Awake that already led to OnEnable.
    if (c->mEnabled && !c->mEnableCalled && o->ActiveInHierarchy() && !c->IsDestroyed()) EnableComponent(c);
}

void Engine::Wake(SceneObject* object) {
    // Copy: a hook may add components.
    auto comps = object->Components();
    for (auto& c : comps) Wake(c.get());
}

void Engine::EnableComponent(Component* c) {
    c->mEnableCalled = true;
    CallHook(c, "OnEnable", &Component::OnEnable);
}

// For a component whose object went inactive or which is being destroyed, so its routines stop as
// well, before OnDisable runs.
void Engine::DisableComponent(Component* c) {
    c->mEnableCalled = false;
    StopRoutinesOf(c);
    CallHook(c, "OnDisable", &Component::OnDisable);
}

void Engine::ActiveChanged(SceneObject*, const std::vector<std::pair<SceneObject*, bool>>& before) {
    // Only an object that became active can make a waiting component ready, and waking its
    // components asks for the start pass.
    for (auto& [obj, wasActive] : before) {
        // Read afresh for each object, as hooks run for earlier ones may have switched it again.
        // An object whose state ends as it began gets no hooks.
        const bool now = obj->ActiveInHierarchy();
        if (now == wasActive || obj->IsPrefabAsset()) continue;
        auto comps = obj->Components();
        for (auto& c : comps) {
            if (now)
                Wake(c.get());
            else if (c->mEnableCalled)
                DisableComponent(c.get());
        }
    }
}

void Engine::ComponentEnabledChanged(Component* c) {
    if (c->mEnabled) {  // disabling readies nothing
        mStartCheckDue = true;
        MayStart(c);
    }
    // Before Awake or under an inactive object only the flag changes; Wake calls OnEnable once the
    // object is active.
    if (!c->mAwoken || !c->GetObject()->ActiveInHierarchy()) return;
    if (c->mEnabled && !c->mEnableCalled) EnableComponent(c);
    // Unlike DisableComponent, this leaves the component's routines running.
    if (!c->mEnabled && c->mEnableCalled) {
        c->mEnableCalled = false;
        CallHook(c, "OnDisable", &Component::OnDisable);
    }
}

void Engine::Destroy(Object* object) {
    if (!object || object->IsDestroyed() || object->IsPendingDestroy()) return;
    object->mPendingDestroy = true;
    mDestroyQueue.push_back(object);
}

void Engine::FlushDestroyed() {
    while (!mDestroyQueue.empty()) {
        // The batch is moved out because hooks run by DestroyNow may queue more; the loop goes on
        // until a round adds nothing.
        auto queue = std::move(mDestroyQueue);
        mDestroyQueue.clear();
        for (Object* o : queue) DestroyNow(o);
    }
    // Sweeping can free objects, so it waits for the last batch: a child destroyed along with its
    // parent may still stand in the queue as a raw pointer, and DestroyNow has to read its flag.
    if (mSweepDue) Sweep();
}

void Engine::Sweep() {
    mSweepDue = false;
    std::erase_if(mObjects, [](auto& o) { return o->IsDestroyed(); });
    auto dead = [](const ComponentEntry& e) { return !e.Live(); };
    for (auto* list : {&mUpdaters, &mLateUpdaters}) std::erase_if(*list, dead);
    auto deadCandidate = [&](const StartCandidate& sc) { return dead(sc.entry); };
    std::erase_if(mStartLater, deadCandidate);
    // Taking entries out of the middle breaks the heap order, so the heap is rebuilt if any went.
    if (std::erase_if(mStartHeap, deadCandidate) > 0)
        std::make_heap(mStartHeap.begin(), mStartHeap.end(), std::greater<>{});
}

void Engine::DestroyNow(Object* object) {
    if (object->IsDestroyed()) return;
    mSweepDue = true;
    // Keep the object alive while its hooks run. The engine owns every object it destroys, so the
    // lock always holds one; unlike shared_from_this it cannot throw, and ~Engine runs this too.
    const auto keep = object->weak_from_this().lock();
    // OnDisable comes before OnDestroy, and a component that was never woken gets neither.
    // Routines are stopped again because a disabled component skips DisableComponent, and
    // OnDisable may have started new ones.
    auto finishComponent = [this](Component* c) {
        if (c->mEnableCalled) DisableComponent(c);
        StopRoutinesOf(c);
        if (c->mAwoken) CallHook(c, "OnDestroy", &Component::OnDestroy);
        c->mDestroyed = true;
    };
    if (auto* comp = dynamic_cast<Component*>(object)) {
        finishComponent(comp);
        comp->GetObject()->GetTransform().TouchStructure();  // caches of its subtree may hold the component
        auto& list = comp->GetObject()->mComponents;
        std::erase_if(list, [comp](auto& c) { return c.get() == comp; });
        comp->GetObject()->ComponentsChanged();
        return;
    }
    auto* obj = static_cast<SceneObject*>(object);
    std::vector<SceneObject*> subtree;
    obj->CollectSubtree(subtree);
    // The hooks of the whole subtree run before its objects are marked destroyed below, over
    // copies of the component lists, which a hook may change.
    for (SceneObject* o : subtree) {
        auto comps = o->Components();
        for (auto& c : comps) finishComponent(c.get());
    }
    // Only the top object is unlinked from its parent; links within the subtree stay, as all of it
    // goes together.
    if (obj->mParent) {
        obj->mParent->GetTransform().TouchStructure();  // its subtree loses this one
        auto& siblings = obj->mParent->mChildren;
        std::erase(siblings, obj);
        obj->GetTransform().LeavingParent();
        obj->mParent = nullptr;
        obj->RefreshChainActive();
        SceneObject::HierarchyChanged();
    }
    for (SceneObject* o : subtree) o->mDestroyed = true;
    SceneObject::ObjectsChanged();
}

// Returns 0 when nothing was started; real handles begin at 1. A returned handle may belong to a
// routine that has already ended in its first step.
RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (!owner->GetObject()->ActiveInHierarchy()) {
        Log::Error(LogCategory::Core,
                   "Routine '" + owner->Describe("StartRoutine") + "' could not start: its object is inactive");
        return 0;
    }
    // The entry is in the list before its first step, so it can be stopped from within, and a
    // std::list keeps the reference valid if that step starts more routines.
    mRoutines.push_back(RoutineEntry{mNextRoutine++, owner, owner->weak_from_this(), std::move(routine)});
    RoutineEntry& e = mRoutines.back();
    const RoutineHandle id = e.id;
    StepRoutine(e);
    return id;
}

bool Engine::StepRoutine(RoutineEntry& e) {
    // Starts as true, so a step that is cut off before it gives an answer counts as finished.
    bool done = true;
    // While this is set, SweepRoutines keeps the entry and ResumeWaitersOf will not step it a
    // second time from inside itself.
    e.running = true;
    Guard::Run([&] { return e.owner->Describe("routine"); }, [&] { done = e.routine.Step(); });
    e.running = false;
    if (done) e.stopped = true;
    return done;
}

// Only marks the entry, since a routine may stop itself or others while the list is being walked;
// SweepRoutines removes it.
void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& e : mRoutines)
        if (e.id == handle) e.stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto& e : mRoutines)
        if (e.owner == owner) e.stopped = true;
}

size_t Engine::RunningRoutineCount() const {
    return std::count_if(mRoutines.begin(), mRoutines.end(), [](auto& e) { return !e.stopped; });
}

void Engine::RunRoutines(bool endOfFrame) {
    // Routines started during this pass (appended) wait for the next one.
    const size_t count = mRoutines.size();
    auto it = mRoutines.begin();
    for (size_t i = 0; i < count && it != mRoutines.end(); ++i, ++it) {
        RoutineEntry& e = *it;
        if (e.stopped) continue;
        // Read without locking, as Ref does (main thread only); most routines are still waiting.
        if (e.ownerAlive.expired() || e.owner->IsDestroyed()) {
            e.stopped = true;
            continue;
        }
        WaitState& w = e.routine.Leaf().promise().wait;
        // A wait until 10.0 at time 9.4 has 0.6 left; a held frame of 0.1 moves them to 10.1 and
        // 9.5, still 0.6 apart. Only the first of the frame's two passes adds the delta, or it
        // would count twice.
        if (IsPaused(e.owner)) {
            // The wait keeps the time it had left: it resumes where the pause found it.
            if (w.kind == WaitState::Kind::Seconds && !endOfFrame) w.until += mDelta;
            continue;
        }
        if (!Routine::Ready(w, mFrame, mTime, endOfFrame)) continue;
        const auto owner = e.ownerAlive.lock();  // the step may let go of its owner's last reference
        StepRoutine(e);
    }
    SweepRoutines();
}

// Nothing is swept here: a routine may cause this call from within RunRoutines, whose iterator has
// to stay valid.
void Engine::ResumeWaitersOf(const void* operation) {
    // Routines started by those resumed here wait for a later pass, as in RunRoutines.
    const size_t count = mRoutines.size();
    auto it = mRoutines.begin();
    for (size_t i = 0; i < count && it != mRoutines.end(); ++i, ++it) {
        RoutineEntry& e = *it;
        if (e.stopped || e.running) continue;
        auto owner = e.ownerAlive.lock();
        if (!owner || static_cast<Component*>(owner.get())->IsDestroyed()) continue;
        if (Routine::OperationFinished(e.routine.Leaf().promise().wait, operation)) StepRoutine(e);
    }
}

void Engine::SweepRoutines() {
    mRoutines.remove_if([](const RoutineEntry& e) { return e.stopped && !e.running; });
}

void Engine::MayStart(Component* c) {
    if (c->mStarted || c->mStartQueued || c->mStartTicket == 0) return;
    c->mStartQueued = true;
    StartCandidate sc{c->mStartTicket, ComponentEntry{c, c->weak_from_this()}};
    // If ticket 7 is being started and its hook enables 4 and 9, then 4 waits for the next pass
    // while 9 joins the heap and can still start in this one, which keeps starts in ticket order.
    if (mStartPassAt != 0 && sc.ticket <= mStartPassAt) {
        mStartLater.push_back(std::move(sc));  // the running pass has gone by it
        return;
    }
    mStartHeap.push_back(std::move(sc));
    // std::greater makes this a min-heap, with the earliest registered component in front.
    std::push_heap(mStartHeap.begin(), mStartHeap.end(), std::greater<>{});
}

void Engine::StartNewComponents() {
    if (!mStartCheckDue) return;
    // Cleared before the pass, so a hook that readies a component during it raises the flag again
    // for the next frame.
    mStartCheckDue = false;
    // Components registered by a Start hook wait for the next frame, as before any pass.
    mStartPassLimit = mNextTicket;
    while (!mStartHeap.empty() && mStartHeap.front().ticket < mStartPassLimit) {
        std::pop_heap(mStartHeap.begin(), mStartHeap.end(), std::greater<>{});
        const StartCandidate sc = std::move(mStartHeap.back());
        mStartHeap.pop_back();
        mStartPassAt = sc.ticket;
        Component* c = sc.entry.Live();
        if (!c) continue;
        // A component found not ready is dropped from the heap; with this flag down, a later
        // waking or enabling can queue it again.
        c->mStartQueued = false;
        if (c->mStarted || !c->mAwoken || !c->IsActiveAndEnabled()) continue;
        // Set even if the type has no Start of its own, because RunHook requires it for Update and
        // LateUpdate.
        c->mStarted = true;
        if (c->FrameHooks() & Component::kStart) CallHook(c, "Start", &Component::Start);
    }
    mStartPassAt = 0;
    for (StartCandidate& sc : mStartLater) {
        mStartHeap.push_back(std::move(sc));
        std::push_heap(mStartHeap.begin(), mStartHeap.end(), std::greater<>{});
    }
    mStartLater.clear();
}

void Engine::RunHook(std::vector<ComponentEntry>& list, const char* hook, void (Component::*fn)(), bool passIdle) {
    // Components registered during the pass join from the next one.
    const size_t count = list.size();
    // Going by index, with the entry read anew each time, survives a hook that registers
    // components and so makes the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].Live();
        if (c && !(passIdle && c->mUpdateIdle) && c->mStarted && c->mAwoken && c->IsActiveAndEnabled() && !IsPaused(c))
            CallHook(c, hook, fn);
    }
}

void Engine::RunSystems(void (System::*phase)()) {
    // By index: a phase may create a system (a trigger callback starting the first tween); the
    // new one is appended and joins this same pass.
    for (size_t i = 0; i < mSystems.size(); ++i) (mSystems[i].second.get()->*phase)();
}

void Engine::Step(float dt) {
    ++mFrame;
    mDelta = dt;
    mTime += dt;

    Dispatcher::Drain();
    RunSystems(&System::OnInput);
    RunSystems(&System::OnTriggers);

    // Components woken by the queue, input or triggers above get their Start here, ahead of their
    // first Update in this same frame.
    StartNewComponents();
    RunHook(mUpdaters, "Update", &Component::Update, true);
    RunRoutines(false);
    RunSystems(&System::OnTweens);
    RunHook(mLateUpdaters, "LateUpdate", &Component::LateUpdate, false);
    RunSystems(&System::OnDraw);

    RunRoutines(true);
    // Destructions asked for during the frame are done before the end-of-frame systems run; the
    // second flush takes what those systems queue, such as the roots of a removed scene, so it
    // does not last into the next frame.
    FlushDestroyed();
    RunSystems(&System::OnEndOfFrame);
    FlushDestroyed();
}

}  // namespace eng
