#pragma once
// The one way our JSON files are read: scene and prefab files, input timelines, the settings
// and the save data. A JsonField is a value together with where it sits, so that every bad
// file reads the same way:
//
//   <file kind> '<file>'[, <part>], field '<path>': expected <what>, found <value>
//
// e.g. "scene file 'scenes/Level_3.json', object 7, component Tree, field 'score': expected an
// integer, found "two"". `where` is everything before the field; the path grows as a reader
// steps into members ("swipe.to") and list elements ("entries[0].key").
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct JsonFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Deeper than any file of ours; a bound so that no reader recurses without end.
constexpr int kMaxJsonDepth = 64;

// What a document may hold, checked while it is read, so that a file far past a bound is refused
// before it is built whole: the nesting of lists and objects, and the members of any one list
// or object (an input file's events, say).
struct JsonLimits {
    int maxDepth = kMaxJsonDepth;
    size_t maxMembers = SIZE_MAX;
};

// Parses a file's text in time linear in its size; a syntax error reads "<where>: not valid
// JSON: ...", a document nested more than kMaxJsonDepth lists and objects deep "<where>:
// nested more than 64 levels deep", a list or object past `limits.maxMembers` "<where>: a list
// of more than N elements" (or "an object of more than N members").
nlohmann::json ParseJson(const std::string& text, const std::string& where, const JsonLimits& limits = {});
// Reads and parses a file (any path); an unreadable file reads "<where>: <why>".
nlohmann::json ReadJsonFile(const std::string& path, const std::string& where, const JsonLimits& limits = {});

class JsonField {
public:
    // `value` must outlive the field and every field stepped into from it.
    JsonField(const nlohmann::json& value, std::string where, std::string path = "");

    const nlohmann::json& Json() const { return *mValue; }
    const std::string& Where() const { return *mWhere; }
    const std::string& Path() const { return mPath; }
    // "<where>, field '<path>'", or just `where` at the top of the document.
    std::string Place() const;

    bool IsNull() const { return mValue->is_null(); }
    bool Has(std::string_view name) const;
    // The member `name` when this is an object holding it (a null member counts as present).
    std::optional<JsonField> Find(std::string_view name) const;
    // The member `name`; fails with "is required" when it is absent.
    JsonField Member(std::string_view name) const;
    JsonField Element(size_t index) const;

    // Each fails with "expected <kind>, found <value>" when the value is of another kind.
    bool Bool() const;
    int Int() const;
    long Long(long min) const;  // "expected an integer of at least <min>"
    float Float() const;
    double Double() const;
    std::string String() const;
    // The value is an object / a list; returns it.
    const nlohmann::json& Object() const;
    const nlohmann::json& List() const;
    // A list of exactly `count` numbers: "expected [x, y, z], found ..." (2 to 4 read as
    // coordinates, other counts as "a list of N numbers").
    void Numbers(float* out, size_t count) const;
    // One of `names`: "expected "a", "b" or "c", found ...".
    std::string OneOf(const std::vector<std::string>& names) const;

    // An object whose every member is one of `known`; a stray member fails with "no such field"
    // at that member's path.
    void OnlyMembers(std::initializer_list<std::string_view> known) const;

    [[noreturn]] void Fail(const std::string& message) const;
    // "expected <what>, found <the value>".
    [[noreturn]] void Expected(const std::string& what) const;

private:
    JsonField Child(const nlohmann::json& value, std::string path) const;
    JsonField(const nlohmann::json& value, std::shared_ptr<const std::string> where, std::string path)
        : mValue(&value), mWhere(std::move(where)), mPath(std::move(path)) {}
    std::string ChildPath(std::string_view name) const;

    const nlohmann::json* mValue;
    // Shared by every field stepped into: a scene's building steps into members hundreds of
    // thousands of times, and the place is only read when something fails.
    std::shared_ptr<const std::string> mWhere;
    std::string mPath;
};

}  // namespace eng
