#pragma once
// The engine: owns every scene object, runs the frame in its fixed order and carries out
// destruction at the end of the frame.
//
// Frame order: dispatcher queue, input, trigger pass, Start of new components, Update,
// routines, tweens, LateUpdate, drawing, end of frame (end-of-frame waits, destruction,
// scene operations).
#include <list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace eng {

struct Scene {
    std::string name;
    std::string path;
    int handle = 0;
    bool isLoaded = true;
    // A held scene's time stands still: its components get no Update or LateUpdate, its
    // routines and its animators wait (timed waits keep what they had left), and tweens bound to
    // its objects stop where they are. Set through Engine::SetScenePaused.
    bool paused = false;
};

// A part of the engine that takes part in the frame (input, physics, tweens, drawing, scenes).
class System {
public:
    virtual ~System() = default;
    virtual void OnInput() {}
    virtual void OnTriggers() {}
    virtual void OnTweens() {}
    virtual void OnDraw() {}
    virtual void OnEndOfFrame() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Creates an active object in `scene` (default: the parent's scene, else the active scene).
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(Object* object);
    // Carries out every pending destruction now.
    void FlushDestroyed();

    // Runs one frame of `deltaTime` seconds.
    void Step(float deltaTime);
    long FrameCount() const { return mFrame; }
    double RunningTime() const { return mTime; }
    float DeltaTime() const { return mDelta; }

    void RequestQuit() { mQuit = true; }
    bool QuitRequested() const { return mQuit; }

    // Systems are created on first use and live as long as the engine.
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // Scenes.
    Scene* CreateScene(const std::string& name, const std::string& path);
    Scene* ActiveScene() const { return mActiveScene; }
    void SetActiveScene(Scene* s) { mActiveScene = s; }
    Scene* PersistentScene() { return &mPersistentScene; }
    std::vector<Scene*> LoadedScenes();
    void RemoveScene(Scene* scene);
    void SetScenePaused(Scene* scene, bool paused);
    // The object (a scene object, or a component's) is in a held scene.
    // Asked for every hook and tween of every frame, and no scene is held nearly always.
    bool IsPaused(const Object* object) const { return mPausedScenes != 0 && IsInHeldScene(object); }
    std::vector<SceneObject*> RootsOf(const Scene* scene) const;

    // Objects in loaded scenes (prefab templates excluded), in creation order.
    std::vector<SceneObject*> AllObjects() const;
    SceneObject* FindObjectById(int instanceId) const;
    // The first active object with this name.
    SceneObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Prefab templates: objects outside every scene that are never woken.
    SceneObject* CreatePrefabObject(const std::string& name);

    // Hooks used by SceneObject and Component.
    void Register(Component* component);
    void Wake(Component* component);
    void Wake(SceneObject* object);
    void ActiveChanged(SceneObject* object, const std::vector<std::pair<SceneObject*, bool>>& before);
    void ComponentEnabledChanged(Component* component);
    // Something that decides whether a component may start changed for it (it was registered,
    // woken, enabled, or its object became active in the hierarchy): the next start pass looks.
    void MayStart(Component* component);

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    size_t RunningRoutineCount() const;
    // `operation` has finished its work: the routines waiting on it (OperationDone) whose
    // condition now holds go on at once, in the order they were started.
    void ResumeWaitersOf(const void* operation);

private:
    struct RoutineEntry {
        RoutineHandle id;
        Component* owner;
        std::weak_ptr<Object> ownerAlive;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    bool IsInHeldScene(const Object* object) const;
    void RunSystems(void (System::*phase)());
    void RunRoutines(bool endOfFrame);
    bool StepRoutine(RoutineEntry& entry);
    void SweepRoutines();
    // A registered component, read without locking its weak pointer (see Ref).
    struct ComponentEntry {
        Component* component;
        std::weak_ptr<Object> alive;
        Component* Live() const { return alive.expired() || component->IsDestroyed() ? nullptr : component; }
    };
    void CallHook(Component* c, const char* hook, void (Component::*fn)());
    void DestroyNow(Object* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void StartNewComponents();
    void RunHook(std::vector<ComponentEntry>& list, const char* hook, void (Component::*fn)(), bool passIdle);
    void Sweep();

    long mFrame = 0;
    int mPausedScenes = 0;  // how many scenes are held: none, the usual case, costs no look-ups
    double mTime = 0;
    float mDelta = 0;
    bool mQuit = false;

    std::vector<std::shared_ptr<SceneObject>> mObjects;
    std::vector<std::shared_ptr<SceneObject>> mPrefabObjects;
    // FindObjectsOfType's answers by type and whether inactive objects count, each kept with
    // the structure revision it was worked out at.
    struct FoundObjects {
        uint64_t revision = 0;
        std::vector<void*> items;
    };
    struct FoundKey {
        std::type_index type;
        bool includeInactive;
        bool operator==(const FoundKey&) const = default;
    };
    struct FoundKeyHash {
        size_t operator()(const FoundKey& k) const { return k.type.hash_code() * 2 + (k.includeInactive ? 1 : 0); }
    };
    mutable std::unordered_map<FoundKey, FoundObjects, FoundKeyHash> mFoundObjects;
    // Per hook, in the order the components were registered, those whose type overrides Update
    // or LateUpdate.
    std::vector<ComponentEntry> mUpdaters, mLateUpdaters;
    // Every component passes Start once, whether it overrides it or not, before its other hooks
    // run, in the order the components were registered (their tickets). The start pass looks
    // only at those told of by MayStart since it last looked at them: a component it found not
    // ready stays so until one of those changes. A min-heap by ticket; during a pass, those told
    // of that the pass has already gone by wait in mStartLater for the next.
    struct StartCandidate {
        uint64_t ticket;
        ComponentEntry entry;
        bool operator>(const StartCandidate& o) const { return ticket > o.ticket; }
    };
    std::vector<StartCandidate> mStartHeap, mStartLater;
    uint64_t mNextTicket = 1;
    uint64_t mStartPassAt = 0;     // the ticket the running start pass is at; 0 between passes
    uint64_t mStartPassLimit = 0;  // registered from this ticket on: not before the next pass
    // Something since the last Start pass may have made a waiting component ready to start:
    // a new component, an awakening, a change of an active or enabled flag.
    bool mStartCheckDue = false;
    std::vector<Object*> mDestroyQueue;
    bool mSweepDue = false;  // something was destroyed since the lists were last swept

    std::list<Scene> mScenes;
    Scene mPersistentScene;
    Scene* mActiveScene = nullptr;
    int mNextSceneHandle = 1;

    std::list<RoutineEntry> mRoutines;
    RoutineHandle mNextRoutine = 1;

    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> mSystems;
    // FindSystem's answers (null for none) by type_info address, until a system is added. The
    // screen size and key states ask many times a frame, also where their system does not exist
    // (headless), and comparing types compares names: a string compare per system passed.
    mutable std::vector<std::pair<const std::type_info*, System*>> mFoundSystems;
};

// Shorthands for the current engine.
void Destroy(Object* object);
SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);

template <class T>
T& Engine::GetSystem() {
    if (T* s = FindSystem<T>()) return *s;
    auto sys = std::make_unique<T>();
    T* raw = sys.get();
    mSystems.emplace_back(std::type_index(typeid(T)), std::move(sys));
    mFoundSystems.clear();
    return *raw;
}

template <class T>
T* Engine::FindSystem() const {
    const std::type_info& wanted = typeid(T);
    for (const auto& [type, sys] : mFoundSystems)
        if (type == &wanted) return static_cast<T*>(sys);
    System* found = nullptr;
    for (auto& [type, sys] : mSystems)
        if (type == std::type_index(wanted)) {
            found = sys.get();
            break;
        }
    mFoundSystems.emplace_back(&wanted, found);
    return static_cast<T*>(found);
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    // The drawing asks for the cameras, lights, canvases, shapes and effects every frame: the
    // answer stays the same until an object, a component or an active flag changes, and
    // working it out again casts every component of every object.
    FoundObjects& found = mFoundObjects[{std::type_index(typeid(T)), includeInactive}];
    if (found.revision != SceneObject::sStructureRevision) {
        found.items.clear();
        for (const auto& o : mObjects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (const auto& c : o->mComponents)
                if (T* t = dynamic_cast<T*>(c.get())) found.items.push_back(t);
        }
        found.revision = SceneObject::sStructureRevision;
    }
    std::vector<T*> out;
    out.reserve(found.items.size());
    for (void* item : found.items) out.push_back(static_cast<T*>(item));
    return out;
}

}  // namespace eng
