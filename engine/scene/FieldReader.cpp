/*
 * Turns the members of a JSON object into field values as a component's visitor asks for them by
 * name. A stack of frames tracks the record, list or element being read, and lookups go to the top
 * frame, so a Begin call that returned true must be paired with its End call. A name that isn't
 * there leaves the caller's variable as it was. Each member handed out is noted in its frame,
 * which lets the closing check refuse leftovers; for the outermost object that check is Finish,
 * called after the visit.
 */
#include "engine/scene/FieldReader.h"

#include <algorithm>

#include "engine/base/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/scene/RefResolver.h"
#include "engine/scene/Registry.h"
#include "engine/scene/TextAsset.h"
#include "engine/scene/WiredEvent.h"

namespace eng {

using nlohmann::json;

glm::quat ReadRotation(const JsonField& field) {
    const json& j = field.Json();
    // The size check also keeps the read below within the four floats of `v`.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) field.Expected("[x, y, z] degrees or [x, y, z, w]");
    float v[4] = {0, 0, 0, 1};
    field.Numbers(v, j.size());
    if (j.size() == 3) return EulerToQuat({v[0], v[1], v[2]});
    // glm's constructor takes w first, so [0, 0, 0, 1] in the file gives w = 1, the identity.
    return glm::quat(v[3], v[0], v[1], v[2]);
}

// `refs` is kept by reference and must outlive the reader.
FieldReader::FieldReader(const JsonField& fields, const RefResolver& refs) : mRefs(refs) {
    mStack.push_back({fields, {}, true});
}

void FieldReader::Finish() {
    CheckUnknown(mStack.back());
}

std::optional<JsonField> FieldReader::Slot(const char* n) {
    Frame& f = mStack.back();
    if (!n) return f.field;
    std::optional<JsonField> found = f.field.Find(n);
    // Remembers the value's address, not its name; CheckUnknown compares it with the addresses of
    // the record's own members.
    if (found) f.seen.push_back(&found->Json());
    return found;
}

// Unlike Slot, this doesn't mark the member as read. An absent field gets a null value and a path
// built by hand: "key" inside "entries[0]" becomes "entries[0].key".
JsonField FieldReader::Named(const char* n) const {
    const JsonField& f = mStack.back().field;
    if (!n) return f;
    if (auto found = f.Find(n)) return *found;
    static const json kAbsent;
    return JsonField(kAbsent, f.Where(), f.Path().empty() ? n : f.Path() + "." + n);
}

void FieldReader::Value(const char* n, bool& v) {
    if (auto f = Slot(n)) v = f->Bool();
}
void FieldReader::Value(const char* n, int& v) {
    if (auto f = Slot(n)) v = f->Int();
}
void FieldReader::Value(const char* n, float& v) {
    if (auto f = Slot(n)) v = f->Float();
}
void FieldReader::Value(const char* n, double& v) {
    if (auto f = Slot(n)) v = f->Double();
}
void FieldReader::Value(const char* n, std::string& v) {
    if (auto f = Slot(n)) v = f->String();
}
void FieldReader::Value(const char* n, glm::vec2& v) {
    if (auto f = Slot(n)) f->Numbers(&v.x, 2);
}
void FieldReader::Value(const char* n, glm::vec3& v) {
    if (auto f = Slot(n)) f->Numbers(&v.x, 3);
}
void FieldReader::Value(const char* n, glm::vec4& v) {
    if (auto f = Slot(n)) f->Numbers(&v.x, 4);
}
void FieldReader::Value(const char* n, glm::quat& q) {
    if (auto f = Slot(n)) q = ReadRotation(*f);
}

void FieldReader::Reference(const char* n, RefBase& ref, const RefKind& kind) {
    auto f = Slot(n);
    if (!f) return;
    // An explicit null clears the reference, while an absent field keeps it.
    if (f->IsNull()) {
        ref.SetObjectBase(nullptr);
        return;
    }
    SceneObject* o = mRefs.Resolve(*f);
    std::string comp;
    if (auto c = f->Find("component")) comp = c->String();
    // With `comp` empty, a component field takes the object's first component of its type.
    Object* target = kind.pick(o, comp);
    if (!target)
        f->Fail("object '" + o->Name() + "' has no component " + (comp.empty() ? "of the field's type" : comp));
    ref.SetObjectBase(target);
}

void FieldReader::Event(const char* n, WiredCalls& e) {
    auto f = Slot(n);
    if (!f) return;
    f->List();
    // The file's list replaces the calls already there, so an empty list removes them all.
    e.calls.clear();
    for (size_t i = 0; i < f->Json().size(); ++i) {
        const JsonField call = f->Element(i);
        if (!call.Json().is_object() || !call.Has("target") || !call.Has("method"))
            f->Fail("each call needs \"target\" and \"method\"");
        const JsonField target = call.Member("target");
        // A bare id is short for {"ref": id}.
        const json wrapped = target.Json().is_object() ? target.Json() : json{{"ref", target.Json()}};
        PersistentCall pc;
        pc.target = mRefs.Resolve(JsonField(wrapped, f->Where(), f->Path()));
        if (auto c = call.Find("component")) pc.component = c->String();
        pc.method = call.Member("method").String();
        pc.arg = call.Json().value("arg", json());
        // An object as the argument: {"ref": id}, optionally naming one of its components.
        if (pc.arg.is_object() && (pc.arg.contains("ref") || pc.arg.contains("prefab"))) {
            SceneObject* o = mRefs.Resolve(JsonField(pc.arg, f->Where(), f->Path()));
            const std::string type = pc.arg.value("component", "");
            // Without a type the argument is the object itself; otherwise it is the component with
            // that type name.
            Object* picked = type.empty() ? o : RefKindFor<Component>().pick(o, type);
            if (!picked) f->Fail("argument of '" + pc.method + "': object '" + o->Name() + "' has no " + type);
            pc.objectArg = picked;
            pc.hasObjectArg = true;
            // `objectArg` now carries the argument, so the JSON form is dropped.
            pc.arg = nullptr;
        }
        // Looked up while loading, so a misspelt method fails here and not when the event fires.
        if (!Registry::FindTarget(pc.target.Get(), pc.component, pc.method))
            f->Fail("object '" + pc.target->Name() + "' has no method '" + pc.method + "' to wire");
        e.calls.push_back(std::move(pc));
    }
}

void FieldReader::Asset(const char* n, TextAsset& a) {
    auto f = Slot(n);
    if (!f) return;
    if (f->IsNull()) {
        a = {};
        return;
    }
    if (!f->Json().is_object() || !f->Has("asset") || !f->Json()["asset"].is_string()) f->Expected("{\"asset\": path}");
    a.path = f->Member("asset").String();
    try {
        a.text = Assets::ReadText(a.path);
    } catch (const std::exception& e) {
        f->Fail(e.what());
    }
}

// On false no frame was pushed, so the caller must skip EndRecord.
bool FieldReader::BeginRecord(const char* n) {
    auto f = Slot(n);
    if (!f) return false;
    f->Object();
    mStack.push_back({*f, {}, true});
    return true;
}

void FieldReader::EndRecord() {
    CheckUnknown(mStack.back());
    mStack.pop_back();
}

bool FieldReader::BeginList(const char* n, size_t& count) {
    auto f = Slot(n);
    if (!f) return false;
    count = f->List().size();
    // Elements are reached by index, so the frame isn't a record and has no names to check.
    mStack.push_back({*f, {}, false});
    return true;
}

void FieldReader::BeginElement(size_t i) {
    // The list's frame must be on top here. For a list of records, BeginRecord with a null name
    // then pushes a second frame for the same element, and that one tracks its members.
    mStack.push_back({mStack.back().field.Element(i), {}, false});
}

void FieldReader::EndElement() {
    mStack.pop_back();
}

void FieldReader::EndList() {
    mStack.pop_back();
}

void FieldReader::Reject(const char* n, const std::string& message) {
    Named(n).Fail(message);
}

// With {"score": 1, "scor": 2} and a visitor reading only "score", the address of "scor" isn't in
// `seen`, so the load fails naming it.
void FieldReader::CheckUnknown(const Frame& f) const {
    if (!f.isRecord) return;
    for (auto it = f.field.Json().begin(); it != f.field.Json().end(); ++it)
        if (std::find(f.seen.begin(), f.seen.end(), &*it) == f.seen.end())
            f.field.Member(it.key()).Fail("no such field");
}

}  // namespace eng
