#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/base/Guard.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Pre-order: the order of drawing, so the last hit is the topmost.
void WalkForHit(SceneObject* o, glm::vec2 p, SceneObject*& hit) {
    if (!o->ActiveInHierarchy()) return;
    for (Graphic* g : o->GetComponents<Graphic>())
        if (g->Raycast(p)) hit = o;
    for (SceneObject* c : o->Children()) WalkForHit(c, p, hit);
}

// Pre-order: the order of drawing, so the last hit is the topmost.
void LastHit(Canvas* c, glm::vec2 p, SceneObject*& hit) {
    if (const Canvas::Layout& kept = c->KeptLayout(); kept.Current(c->GetTransform())) {
        // The same walk, over the list the layout made: an inactive object is skipped, and
        // with it everything below.
        for (auto [object, graphic] : kept.graphics)
            if (object->ActiveInHierarchy() && graphic->Raycast(p)) hit = object;
        return;
    }
    WalkForHit(c->GetObject(), p, hit);
}

// Top-down, so that every rectangle and matrix is worked out once from its parent's.
void LayNode(Canvas::Node& n, const Canvas::Node& parent, long frame) {
    n.local = n.rect ? n.rect->SyncWithin(parent.local) : Rect{-parent.local.size * 0.5f, parent.local.size};
    n.world = parent.world * n.object->GetTransform().LocalMatrix();
    if (n.rect) n.rect->SetLaidOut(RectTransform::Bounds(n.local, n.world), frame);
    n.laidOut = frame;
}

void AddSubtree(SceneObject* o, uint32_t parent, long frame, Canvas::Layout& kept) {
    for (SceneObject* child : o->Children()) {
        for (Graphic* g : child->GetComponents<Graphic>()) kept.graphics.emplace_back(child, g);
        const auto index = static_cast<uint32_t>(kept.nodes.size());
        kept.nodes.push_back(Canvas::Node{child, child->GetComponent<RectTransform>(), {}, {}, parent, 0, 0});
        LayNode(kept.nodes.back(), kept.nodes[parent], frame);
        if (RectTransform* r = kept.nodes.back().rect) kept.laidOut.push_back(r);
        AddSubtree(child, index, frame, kept);
        kept.nodes[index].end = static_cast<uint32_t>(kept.nodes.size());
    }
}

void LayRoot(Canvas& c, Canvas::Node& root, long frame) {
    root.local = c.LocalRect();
    root.world = c.GetTransform().LocalToWorld();
    if (root.rect) root.rect->SetLaidOut(RectTransform::Bounds(root.local, root.world), frame);
    root.laidOut = frame;
}

void LayOutAfresh(Canvas& c, long frame) {
    Canvas::Layout& kept = c.KeptLayout();
    kept.nodes.clear();
    kept.laidOut.clear();
    kept.graphics.clear();
    SceneObject* o = c.GetObject();
    for (Graphic* g : o->GetComponents<Graphic>()) kept.graphics.emplace_back(o, g);
    kept.nodes.push_back(Canvas::Node{o, o->GetComponent<RectTransform>(), {}, {}, 0, 0, 0});
    LayRoot(c, kept.nodes[0], frame);
    if (RectTransform* r = kept.nodes[0].rect) kept.laidOut.push_back(r);
    AddSubtree(o, 0, frame, kept);
    kept.nodes[0].end = static_cast<uint32_t>(kept.nodes.size());
}

// Lays out again what moved and what hangs on it; the rest keeps its rectangles.
void LayOutChanges(Canvas& c, long frame) {
    Canvas::Layout& kept = c.KeptLayout();
    const uint64_t since = kept.clock;
    if (c.GetTransform().Changed() > since) LayRoot(c, kept.nodes[0], frame);
    for (uint32_t i = 1; i < kept.nodes.size(); ++i) {
        Canvas::Node& n = kept.nodes[i];
        const Transform& t = n.object->GetTransform();
        if (kept.nodes[n.parent].laidOut == frame || t.Changed() > since)
            LayNode(n, kept.nodes[n.parent], frame);
        else if (t.SubtreeChanged() <= since)
            i = n.end - 1;  // nothing below it changed either
    }
    for (RectTransform* r : kept.laidOut) r->KeepLaidOut(frame);
}

// The event system of the running engine; null outside one or before the first canvas.
const EventSystem* Running() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSystem<EventSystem>() : nullptr;
}

// The first object, from `start` up through its parents, with a live handler of type H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

template <class H, class F>
void Send(const Ref<SceneObject>& target, const char* hook, F&& call) {
    SceneObject* o = target.Get();
    if (!o) return;
    auto comps = o->Components();  // a handler may add or remove components
    for (const auto& c : comps)
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled())
            Guard::Run([&] { return c->Describe(hook); }, [&] { call(*h); });
}

}  // namespace

EventSystem& EventSystem::Current() {
    return Engine::Current().GetSystem<EventSystem>();
}

EventSystem::EventSystem() {
    // Created before this system, the input system also runs before it in every frame.
    InputSystem::Current();
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(mCanvases.begin(), mCanvases.end(), canvas) == mCanvases.end()) mCanvases.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(mCanvases, canvas);
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : mCanvases)
        if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}

SceneObject* EventSystem::Raycast(glm::vec2 p) {
    const EventSystem* es = Running();
    if (!es) return nullptr;
    SceneObject* hit = nullptr;
    for (Canvas* c : es->RootCanvases()) LastHit(c, p, hit);
    return hit;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    if (pointerId == PointerEventData::kMouse) return Raycast(Input::MousePosition()) != nullptr;
    for (const Touch& t : Input::Touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

bool EventSystem::IsHeld(const SceneObject* o) {
    const EventSystem* es = Running();
    if (!es || !o) return false;
    return std::any_of(es->mPointers.begin(), es->mPointers.end(),
                       [o](const auto& entry) { return entry.second.pressed && entry.second.clickTarget.Get() == o; });
}

bool EventSystem::IsHovered(const SceneObject* o) {
    const EventSystem* es = Running();
    return es && o && es->mHovered.Get() == o;
}

void EventSystem::LayoutAll() {
    const EventSystem* es = Running();
    if (!es) return;
    const long frame = Engine::Current().FrameCount();
    for (Canvas* c : es->RootCanvases()) {
        c->Sync();
        Canvas::Layout& kept = c->KeptLayout();
        // A screen resize moves the canvas itself, so it shows here too.
        if (kept.Current(c->GetTransform())) {
            for (RectTransform* r : kept.laidOut) r->KeepLaidOut(frame);
            continue;
        }
        if (kept.clock == 0 || c->GetTransform().StructureChanged() > kept.clock)
            LayOutAfresh(*c, frame);
        else
            LayOutChanges(*c, frame);
        kept.clock = Transform::Clock();
    }
}

void EventSystem::OnInput() {
    if (auto* in = Engine::Current().FindSystem<InputSystem>()) in->Update();
    LayoutAll();
    const std::vector<Touch> touches = Input::Touches();
    if (!touches.empty()) {
        for (const Touch& t : touches)
            Process(t.fingerId, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended, t.position,
                    t.deltaPosition);
        mHovered = nullptr;
    } else {
        Process(PointerEventData::kMouse, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                Input::MousePosition(), Input::MouseDelta());
        // Only drawing shows the hover, and a headless run draws nothing.
        if (!Application::IsHeadless()) mHovered = HandlerObject<IPointerClickHandler>(Raycast(Input::MousePosition()));
    }
    // Forget fingers that are gone (their ids are reused).
    std::erase_if(mPointers, [&](const auto& entry) {
        const int id = entry.first;
        return id != PointerEventData::kMouse && !entry.second.pressed &&
               std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    });
}

void EventSystem::Process(int id, bool pressed, bool released, glm::vec2 position, glm::vec2 delta) {
    PointerState& s = mPointers[id];
    s.data.pointerId = id;
    s.data.position = position;
    s.data.delta = delta;
    if (pressed) Press(s);
    if (!s.pressed) return;
    Move(s);
    if (released) Release(s);
}

void EventSystem::Press(PointerState& s) {
    PointerEventData& d = s.data;
    SceneObject* hit = Raycast(d.position);
    s.pressed = true;
    d.hit = hit;
    d.pressPosition = d.position;
    d.dragging = false;
    d.pointerPress = HandlerObject<IPointerDownHandler>(hit);
    d.pointerDrag = HandlerObject<IDragHandler>(hit);
    s.clickTarget = HandlerObject<IPointerClickHandler>(hit);
    // A press on a panel (what covers the screen, not a button) is the panel's: a swipe there
    // must not steer, or start, the level behind it. Buttons leave the pointer to gestures, so
    // a swipe may begin on one.
    InputSystem& input = InputSystem::Current();
    if (hit && !s.clickTarget)
        input.ClaimPointer(d.pointerId);
    else
        input.FreePointer(d.pointerId);
    Send<IPointerDownHandler>(d.pointerPress, "OnPointerDown", [&](auto& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(PointerState& s) {
    PointerEventData& d = s.data;
    if (!d.dragging && d.pointerDrag && glm::length(d.position - d.pressPosition) >= kDragThreshold) {
        d.hit = Raycast(d.position);
        d.dragging = true;
        if (d.pointerDrag.Get() != d.pointerPress.Get()) {
            Send<IPointerUpHandler>(d.pointerPress, "OnPointerUp", [&](auto& h) { h.OnPointerUp(d); });
            d.pointerPress = nullptr;
        }
        s.clickTarget = nullptr;  // a drag is never also a click
        InputSystem::Current().ClaimPointer(d.pointerId);
        Send<IBeginDragHandler>(d.pointerDrag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(d); });
    }
    if (d.dragging && d.delta != glm::vec2(0)) {
        d.hit = Raycast(d.position);
        Send<IDragHandler>(d.pointerDrag, "OnDrag", [&](auto& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(PointerState& s) {
    PointerEventData& d = s.data;
    SceneObject* hit = Raycast(d.position);
    d.hit = hit;
    Send<IPointerUpHandler>(d.pointerPress, "OnPointerUp", [&](auto& h) { h.OnPointerUp(d); });
    if (s.clickTarget && HandlerObject<IPointerClickHandler>(hit) == s.clickTarget.Get())
        Send<IPointerClickHandler>(s.clickTarget, "OnPointerClick", [&](auto& h) { h.OnPointerClick(d); });
    if (d.dragging) Send<IEndDragHandler>(d.pointerDrag, "OnEndDrag", [&](auto& h) { h.OnEndDrag(d); });
    s = PointerState{};
}

}  // namespace eng
