#include "engine/base/JsonField.h"

#include <cfloat>
#include <climits>

#include "engine/base/FileUtil.h"

namespace eng {

using nlohmann::json;

namespace {

// Builds the document as the parser reads it, holding to the limits as it goes. The library's
// own callback parser would do for the depth, but after every object it ends it searches the
// enclosing list from the start for values it was told to drop, so a list of n objects costs
// n * n / 2 steps: a 1.6 MB settings file took 23 s. This builder only ever appends.
class LimitedBuilder {
public:
    LimitedBuilder(const std::string& where, const JsonLimits& limits) : mWhere(where), mLimits(limits) {}

    json Result() { return std::move(mRoot); }

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const std::string&) { return Add(v); }
    bool string(json::string_t& v) { return Add(std::move(v)); }
    bool binary(json::binary_t& v) { return Add(json::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        mKey = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw JsonFileError(mWhere + ": not valid JSON: " + e.what());
    }

private:
    // Places `value` in the list or object being read (or as the document) and returns it.
    json* Place(json value) {
        if (mOpen.empty()) {
            mRoot = std::move(value);
            return &mRoot;
        }
        json& parent = *mOpen.back();
        if (parent.size() >= mLimits.maxMembers)
            throw JsonFileError(mWhere + ": " +
                                (parent.is_array() ? "a list of more than " : "an object of more than ") +
                                std::to_string(mLimits.maxMembers) + (parent.is_array() ? " elements" : " members"));
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key keeps the last value, as the library's own reader does.
        json& slot = parent[mKey];
        slot = std::move(value);
        return &slot;
    }
    bool Add(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container) {
        // Stopped while reading: readers and writers of the tree recurse, so a document nested
        // thousands deep would exhaust the stack (or, re-saved, grow without end).
        if (int(mOpen.size()) >= mLimits.maxDepth)
            throw JsonFileError(mWhere + ": nested more than " + std::to_string(mLimits.maxDepth) + " levels deep");
        mOpen.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        mOpen.pop_back();
        return true;
    }

    const std::string& mWhere;
    const JsonLimits& mLimits;
    json mRoot;
    // The lists and objects being read, outermost first. Their addresses hold: a value is only
    // ever appended to the innermost one, never to one that encloses it.
    std::vector<json*> mOpen;
    std::string mKey;
};

}  // namespace

json ParseJson(const std::string& text, const std::string& where, const JsonLimits& limits) {
    LimitedBuilder builder(where, limits);
    try {
        json::sax_parse(text, &builder);
    } catch (const json::exception& e) {
        throw JsonFileError(where + ": not valid JSON: " + e.what());
    }
    return builder.Result();
}

json ReadJsonFile(const std::string& path, const std::string& where, const JsonLimits& limits) {
    std::string text;
    try {
        text = ReadFile(path);
    } catch (const std::exception& e) {
        throw JsonFileError(where + ": " + e.what());
    }
    return ParseJson(text, where, limits);
}

JsonField::JsonField(const json& value, std::string where, std::string path)
    : mValue(&value), mWhere(std::make_shared<const std::string>(std::move(where))), mPath(std::move(path)) {}

std::string JsonField::Place() const {
    return mPath.empty() ? *mWhere : *mWhere + ", field '" + mPath + "'";
}

// Paths grow with each step: from "a.json", member "waves", element 2, member "hp" is reported as
// "a.json, field 'waves[2].hp'".
std::string JsonField::ChildPath(std::string_view name) const {
    return mPath.empty() ? std::string(name) : mPath + "." + std::string(name);
}

JsonField JsonField::Child(const json& value, std::string path) const {
    return JsonField(value, mWhere, std::move(path));
}

bool JsonField::Has(std::string_view name) const {
    return mValue->is_object() && mValue->contains(name);
}

// Returns nothing both for a missing member and for a value that is not an object; use Member
// where either should be an error. A member that is present but null is found.
std::optional<JsonField> JsonField::Find(std::string_view name) const {
    if (!mValue->is_object()) return std::nullopt;
    auto it = mValue->find(name);
    if (it == mValue->end()) return std::nullopt;
    return Child(*it, ChildPath(name));
}

JsonField JsonField::Member(std::string_view name) const {
    // Called for its check alone: a value that is not an object is reported as such, not as a
    // missing member.
    Object();
    if (auto f = Find(name)) return *f;
    // A stand-in so the message names the missing member's own path.
    static const json kAbsent;
    Child(kAbsent, ChildPath(name)).Fail("is required");
}

JsonField JsonField::Element(size_t index) const {
    const json& list = List();
    // Reported against the list's own path, since the element has none.
    if (index >= list.size()) Fail("has no element " + std::to_string(index));
    return Child(list[index], mPath + "[" + std::to_string(index) + "]");
}

bool JsonField::Bool() const {
    if (!mValue->is_boolean()) Expected("true or false");
    return mValue->get<bool>();
}

int JsonField::Int() const {
    if (!mValue->is_number_integer()) Expected("an integer");
    const long long v = mValue->get<long long>();
    if (v < INT_MIN || v > INT_MAX) Expected("an integer that fits in 32 bits");
    return static_cast<int>(v);
}

long JsonField::Long(long min) const {
    if (!mValue->is_number_integer() || mValue->get<long>() < min)
        Expected("an integer of at least " + std::to_string(min));
    return mValue->get<long>();
}

namespace {
// A double past float's range does not convert to a float (undefined behaviour).
bool FitsFloat(const json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Float's limit is about 3.4e38, so 1e39 is refused although it is a valid double. Integers
    // count as numbers here.
    return d >= -double(FLT_MAX) && d <= double(FLT_MAX);
}
}  // namespace

float JsonField::Float() const {
    if (!FitsFloat(*mValue)) Expected("a number");
    return mValue->get<float>();
}

double JsonField::Double() const {
    if (!mValue->is_number()) Expected("a number");
    return mValue->get<double>();
}

std::string JsonField::String() const {
    if (!mValue->is_string()) Expected("a string");
    return mValue->get<std::string>();
}

const json& JsonField::Object() const {
    if (!mValue->is_object()) Expected("an object");
    return *mValue;
}

const json& JsonField::List() const {
    if (!mValue->is_array()) Expected("a list");
    return *mValue;
}

void JsonField::Numbers(float* out, size_t count) const {
    static const char* kShapes[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    // Only counts 2 to 4 index the table; its two empty entries keep the index equal to the count.
    // A count of 5 reads "a list of 5 numbers".
    const std::string shape =
        count >= 2 && count <= 4 ? kShapes[count] : "a list of " + std::to_string(count) + " numbers";
    if (!mValue->is_array() || mValue->size() != count) Expected(shape);
    for (size_t i = 0; i < count; ++i) {
        if (!FitsFloat((*mValue)[i])) Expected(shape);
        // Written as it goes, so if a later element is refused, the earlier ones have already been
        // stored in `out`.
        out[i] = (*mValue)[i].get<float>();
    }
}

std::string JsonField::OneOf(const std::vector<std::string>& names) const {
    // The match is exact, case included. A value of another type falls through to the same message
    // as an unknown name.
    if (mValue->is_string())
        for (const std::string& n : names)
            if (*mValue == n) return n;
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // Three names come out as "a", "b" or "c", two as "a" or "b".
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += "\"" + names[i] + "\"";
    }
    Expected(list);
}

void JsonField::OnlyMembers(std::initializer_list<std::string_view> known) const {
    // Object() rejects other types before the loop begins. Both iterators belong to the same
    // value, as Object returns *mValue itself.
    for (auto it = Object().begin(); it != mValue->end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || k == it.key();
        // Failing through the child puts the unknown member's own path into the message, which
        // makes a misspelt name easy to find.
        if (!found) Child(*it, ChildPath(it.key())).Fail("no such field");
    }
}

void JsonField::Fail(const std::string& message) const {
    throw JsonFileError(Place() + ": " + message);
}

void JsonField::Expected(const std::string& what) const {
    // A whole object found where a number belongs says enough by its start.
    constexpr size_t kShown = 80;
    std::string found = mValue->dump();
    if (found.size() > kShown) found = found.substr(0, kShown) + "...";
    Fail("expected " + what + ", found " + found);
}

}  // namespace eng
