#pragma once
// Tweens for game code. A tween plays on its own from the moment it is made:
//
//   eng::Tween::To(mCurrentPercent, percent, seconds, [this](float v) { UpdatePercent(v); })
//       .SetId("loading_percent_target")
//       .SetTarget(this);
//   eng::Tween::Kill("loading_percent_target");   // stops it where it is
//
//   auto seq = eng::Sequence::Create();
//   seq.Append(eng::Tween::Move(piece, up, 0.15f).SetEase(eng::Ease::OutCirc));
//   seq.AppendInterval(1);
//   seq.AppendCallback([] { ... });
//
// The default ease is OutQuad. Moves and scales are bound to their object and die with it; any
// tween can be bound to an object (or component) with SetTarget. Every callback and setter runs
// in a guard: a setter that throws stops its tween.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace eng {

class Object;
class SceneObject;
class Transform;
class TweenNode;

class Tween {
public:
    Tween() = default;

    // From the value `getter` gives when the tween starts to `end`.
    static Tween To(std::function<float()> getter, float end, float seconds, std::function<void(float)> setter);
    static Tween To(float start, float end, float seconds, std::function<void(float)> setter);
    // World position, from where the object is when the tween starts.
    static Tween Move(SceneObject* object, const glm::vec3& to, float seconds);
    static Tween Move(Transform& transform, const glm::vec3& to, float seconds);
    // Uniform local scale, from the object's scale when the tween starts.
    static Tween Scale(SceneObject* object, float to, float seconds);
    static Tween Scale(Transform& transform, float to, float seconds);

    // Stops the playing tweens with this id where they are, without completing them.
    static int Kill(const std::string& id);
    static int KillTarget(const Object* target);
    static bool IsTweening(const std::string& id);
    static size_t PlayingCount();

    Tween& SetId(std::string id);
    Tween& SetEase(Ease ease);  // sequences run their own time linearly and ignore it
    // -1 loops for ever; each loop starts again from the start values.
    Tween& SetLoops(int loops);
    Tween& SetDelay(float seconds);
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops this tween where it is.
    void Kill();
    bool IsActive() const;
    bool IsComplete() const;
    const std::string& Id() const;
    // Seconds of one loop.
    float Duration() const;
    explicit operator bool() const { return mNode != nullptr; }

    const std::shared_ptr<TweenNode>& Node() const { return mNode; }

protected:
    explicit Tween(std::shared_ptr<TweenNode> node) : mNode(std::move(node)) {}
    static void Play(const std::shared_ptr<TweenNode>& node);

    std::shared_ptr<TweenNode> mNode;
};

}  // namespace eng
