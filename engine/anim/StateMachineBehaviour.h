#pragma once
// Game code attached to an animator state: told when the state is entered, every frame while it
// plays (with its normalised time: 0 at entry, 1 after one play-through, rising further while it
// stays), and when it is left. Derive, add ENG_STATE_BEHAVIOUR(Type), register the type with
// StateBehaviourRegistry::Add<Type>() and name it in the state's "behaviours" in a scene file.
#include <string>

namespace eng {

class Animator;
class FieldVisitor;

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds of one play-through
    float normalizedTime = 0;  // seconds in the state divided by its length
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

#define ENG_STATE_BEHAVIOUR(Type)                   \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual const char* TypeName() const = 0;
    // Fields a scene file may set under the behaviour's "fields".
    virtual void Visit(FieldVisitor&) {}

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace eng
