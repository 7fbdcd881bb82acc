/*
 * Builds tweens as shared nodes, hands them to the current engine's TweenSystem and returns a
 * light handle to the same node. Each factory packs its work into two closures, one that reads the
 * start value when the tween begins and one that applies an eased fraction. The chained setters
 * change a node that has already been handed over, so they belong right after creation. On an
 * empty handle they do nothing.
 */
#include "engine/tween/Tween.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweenNode.h"

namespace eng {

namespace {

TweenSystem& Tweens() {
    return Engine::Current().GetSystem<TweenSystem>();
}

std::shared_ptr<ValueTweenNode> ValueNode(float seconds, std::function<void()> begin,
                                          std::function<void(float)> apply) {
    return std::make_shared<ValueTweenNode>(seconds, std::move(begin), std::move(apply));
}

const std::string kNoId;

// Lands on `b` exactly at e == 1, unlike a + (b - a) * e.
float Lerp(float a, float b, float e) {
    // With a = 1e8 and b = 1, b - a rounds to -1e8 in float, so the other form would end on 0;
    // this one gives 0 + 1 = 1.
    return a * (1 - e) + b * e;
}

}  // namespace

void Tween::Play(const std::shared_ptr<TweenNode>& node) {
    Tweens().Add(node);
}

Tween Tween::To(std::function<float()> getter, float end, float seconds, std::function<void(float)> setter) {
    if (!getter || !setter) throw std::invalid_argument("Tween::To needs a getter and a setter");
    // Shared by both closures: the first stores the start value here, the second reads it on every
    // step.
    auto start = std::make_shared<float>(0.0f);
    auto node = ValueNode(
        seconds, [getter = std::move(getter), start] { *start = getter(); },
        [setter = std::move(setter), start, end](float e) { setter(Lerp(*start, end, e)); });
    Play(node);
    return Tween(node);
}

Tween Tween::To(float start, float end, float seconds, std::function<void(float)> setter) {
    if (!setter) throw std::invalid_argument("Tween::To needs a setter");
    auto node =
        ValueNode(seconds, nullptr, [setter = std::move(setter), start, end](float e) { setter(Lerp(start, end, e)); });
    Play(node);
    return Tween(node);
}

Tween Tween::Move(SceneObject* object, const glm::vec3& to, float seconds) {
    if (!object) throw std::invalid_argument("Tween::Move needs an object");
    Ref<SceneObject> ref(object);
    auto from = std::make_shared<glm::vec3>(0);
    auto node = ValueNode(
        seconds, [ref, from] { *from = ref->GetTransform().Position(); },
        [ref, from, to](float e) { ref->GetTransform().SetPosition(glm::mix(*from, to, e)); });
    // Bound before Play, so the system never receives a move without its target.
    node->SetTarget(object);
    Play(node);
    return Tween(node);
}

Tween Tween::Move(Transform& transform, const glm::vec3& to, float seconds) {
    return Move(transform.Owner(), to, seconds);
}

Tween Tween::Scale(SceneObject* object, float to, float seconds) {
    if (!object) throw std::invalid_argument("Tween::Scale needs an object");
    Ref<SceneObject> ref(object);
    auto from = std::make_shared<glm::vec3>(1);
    auto node = ValueNode(
        seconds, [ref, from] { *from = ref->GetTransform().LocalScale(); },
        [ref, from, to](float e) { ref->GetTransform().SetLocalScale(glm::mix(*from, glm::vec3(to), e)); });
    node->SetTarget(object);
    Play(node);
    return Tween(node);
}

Tween Tween::Scale(Transform& transform, float to, float seconds) {
    return Scale(transform.Owner(), to, seconds);
}

int Tween::Kill(const std::string& id) {
    return Tweens().Kill(id);
}
int Tween::KillTarget(const Object* target) {
    return Tweens().KillTarget(target);
}
bool Tween::IsTweening(const std::string& id) {
    return Tweens().IsTweening(id);
}
size_t Tween::PlayingCount() {
    return Tweens().PlayingCount();
}

Tween& Tween::SetId(std::string id) {
    if (mNode) mNode->id = std::move(id);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // The cast gives null for a sequence's node as well as for an empty handle, and both are left
    // unchanged.
    if (auto* v = dynamic_cast<ValueTweenNode*>(mNode.get())) v->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    if (mNode) mNode->loops = loops;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative values and NaN both fail the comparison and become 0.
    if (mNode) mNode->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (mNode) mNode->SetTarget(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (mNode) mNode->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (mNode) mNode->Kill();
}

bool Tween::IsActive() const {
    // Active() knows only about killing and completion, so a destroyed target has to be asked for
    // separately.
    return mNode && mNode->Active() && !mNode->TargetLost();
}
bool Tween::IsComplete() const {
    return mNode && mNode->Completed();
}
const std::string& Tween::Id() const {
    // Returns a reference, so an empty handle needs a string that outlives the call.
    return mNode ? mNode->id : kNoId;
}
float Tween::Duration() const {
    return mNode ? static_cast<float>(mNode->CycleDuration()) : 0.0f;
}

}  // namespace eng
