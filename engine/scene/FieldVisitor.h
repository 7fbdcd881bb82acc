#pragma once
// One visitor over a component's editor-visible fields, used for loading scene files, saving
// them and copying objects. A component lists its fields once:
//
//   void Visit(eng::FieldVisitor& v) override {
//       v.Field("score", score);
//       v.Field("mSawPosition", mSawPosition);   // eng::Ref<eng::SceneObject>
//   }
//
// Supported: bool, int, float, double, std::string, glm vectors and quaternions, enums (as
// integers), Ref<T>, TextAsset, WiredEvent and WiredEventOf, std::vector of any of these, and records with a
// `void Visit(FieldVisitor&)` member.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Object;
class WiredCalls;
struct TextAsset;

// How a reference field picks its target on an object: the object itself, or one of its
// components (by type name when the file names one).
struct RefKind {
    bool isObject = true;
    std::function<Object*(SceneObject*, const std::string& componentType)> pick;
};

template <class T>
RefKind RefKindFor();

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
concept VisitableRecord = requires(T& t, class FieldVisitor& v) {
    t.Visit(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual bool Loading() const = 0;

    template <class T>
    void Field(const char* name, T& value);
    // A number that only makes sense within [min, max] (a step count, a speed): loading
    // refuses anything else, naming the field, instead of a level that hangs or never ends.
    template <class T>
    void Bounded(const char* name, T& value, T min, T max) {
        Field(name, value);
        if (Loading() && !(value >= min && value <= max))
            Reject(name,
                   "is " + std::to_string(value) + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    }

    // `name` is null for the current element of a list.
    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, glm::vec2& v) = 0;
    virtual void Value(const char* name, glm::vec3& v) = 0;
    virtual void Value(const char* name, glm::vec4& v) = 0;
    virtual void Value(const char* name, glm::quat& v) = 0;
    virtual void Reference(const char* name, RefBase& ref, const RefKind& kind) = 0;
    virtual void Event(const char* name, WiredCalls& e) = 0;
    virtual void Asset(const char* name, TextAsset& a) = 0;
    // Loading: false when the record is absent from the file (it keeps its defaults).
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
    // Saving passes the list's length in `count`; loading receives it.
    virtual bool BeginList(const char* name, size_t& count) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;

    // Loading: refuses a value that is of the right kind but not acceptable (an unknown name, a
    // dangling cross-reference). Throws with the file, object and field path when loading a file.
    virtual void Reject(const char* /*name*/, const std::string& message) { throw std::invalid_argument(message); }
};

template <class T>
void FieldVisitor::Field(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(value);
        Value(name, i);
        if (Loading()) value = static_cast<T>(i);
    } else if constexpr (std::is_same_v<T, TextAsset>) {
        Asset(name, value);
    } else if constexpr (std::is_base_of_v<WiredCalls, T>) {
        Event(name, value);
    } else if constexpr (IsRef<T>::value) {
        Reference(name, value, RefKindFor<typename IsRef<T>::Element>());
    } else if constexpr (IsVector<T>::value) {
        size_t n = value.size();
        if (!BeginList(name, n)) return;
        if (Loading()) value.resize(n);
        for (size_t i = 0; i < n; ++i) {
            BeginElement(i);
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                bool b = value[i];  // the packed list hands out proxies, not bool&
                Field(nullptr, b);
                value[i] = b;
            } else {
                Field(nullptr, value[i]);
            }
            EndElement();
        }
        EndList();
    } else if constexpr (VisitableRecord<T>) {
        if (BeginRecord(name)) {
            value.Visit(*this);
            EndRecord();
        }
    } else {
        Value(name, value);
    }
}

}  // namespace eng

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng {
template <class T>
RefKind RefKindFor() {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return RefKind{true, [](SceneObject* o, const std::string&) -> Object* { return o; }};
    } else {
        return RefKind{false, [](SceneObject* o, const std::string& type) -> Object* {
                           for (const auto& c : o->Components())
                               if (type.empty() || type == c->TypeName())
                                   if (auto* t = dynamic_cast<T*>(c.get())) return t;
                           return nullptr;
                       }};
    }
}
}  // namespace eng
