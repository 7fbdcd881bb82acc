#pragma once
// Loads a component's fields from its "fields" object in a scene file through the component's
// field visitor. Every field is optional; an unknown field or a value of the wrong kind fails
// naming the file, the object, the component and the field's path.
#include <string>
#include <vector>

#include "engine/base/JsonField.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

class RefResolver;

// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
glm::quat ReadRotation(const JsonField& field);

class FieldReader : public FieldVisitor {
public:
    FieldReader(const JsonField& fields, const RefResolver& refs);
    bool Loading() const override { return true; }
    // Fails on a member of the top object that no field read.
    void Finish();

    void Value(const char* n, bool& v) override;
    void Value(const char* n, int& v) override;
    void Value(const char* n, float& v) override;
    void Value(const char* n, double& v) override;
    void Value(const char* n, std::string& v) override;
    void Value(const char* n, glm::vec2& v) override;
    void Value(const char* n, glm::vec3& v) override;
    void Value(const char* n, glm::vec4& v) override;
    void Value(const char* n, glm::quat& q) override;
    void Reference(const char* n, RefBase& ref, const RefKind& kind) override;
    void Event(const char* n, WiredCalls& e) override;
    void Asset(const char* n, TextAsset& a) override;
    bool BeginRecord(const char* n) override;
    void EndRecord() override;
    bool BeginList(const char* n, size_t& count) override;
    void BeginElement(size_t i) override;
    void EndElement() override;
    void EndList() override;
    void Reject(const char* n, const std::string& message) override;

private:
    struct Frame {
        JsonField field;
        // The members of the record that a field read, to tell those no field reads.
        std::vector<const nlohmann::json*> seen;
        bool isRecord;
    };
    // The field `n` of the current record (or the current list element when `n` is null);
    // empty when the file leaves it out.
    std::optional<JsonField> Slot(const char* n);
    // For messages about a field whether or not the file has it.
    JsonField Named(const char* n) const;
    void CheckUnknown(const Frame& f) const;

    const RefResolver& mRefs;
    std::vector<Frame> mStack;
};

}  // namespace eng
