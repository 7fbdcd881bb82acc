/*
 * Turns the JSON list of bundles into checked BundleInfo records and back again. Load, LoadSigned
 * and ParseSigned all end in Parse, which hands each list element to ReadBundle, where an
 * EntryReader fetches the typed fields; the signed way runs ManifestSignature::Verify on the same
 * text first. The first bad field throws BundleError, so a caller never gets a partly filled
 * manifest. Paths and labels are checked only on this way in: a list handed straight to the
 * constructor is taken as it is.
 */
#include "engine/bundles/BundleManifest.h"

#include <filesystem>
#include <set>

#include "engine/base/FileUtil.h"
#include "engine/base/JsonField.h"
#include "engine/bundles/BundleError.h"

namespace eng {

using nlohmann::json;

namespace {

// Upper-case digits fail, since BundleInfo keeps the digest in lower case; 64 digits are the 32
// bytes of a SHA-256.
bool IsHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Holds the entry by reference, so the JSON document must outlive the reader. The getters ask
// contains() before indexing, because operator[] on a const json object is undefined behaviour
// when the key is absent.
class EntryReader {
public:
    EntryReader(const json& entry, std::string where) : mEntry(entry), mWhere(std::move(where)) {}

    // The fallback serves only an absent field: one that is present but null or a number is an
    // error. An empty string is accepted here, so a caller that cannot take one tests for it.
    std::string String(const char* field, bool required, const std::string& fallback = "") const {
        if (!mEntry.contains(field)) {
            if (required) Fail(field, "is missing");
            return fallback;
        }
        if (!mEntry[field].is_string()) Fail(field, "must be a string");
        return mEntry[field].get<std::string>();
    }
    bool Bool(const char* field, bool fallback) const {
        if (!mEntry.contains(field)) return fallback;
        if (!mEntry[field].is_boolean()) Fail(field, "must be true or false");
        return mEntry[field].get<bool>();
    }
    std::vector<std::string> Strings(const char* field) const {
        if (!mEntry.contains(field) || !mEntry[field].is_array()) Fail(field, "must be a list of paths");
        std::vector<std::string> out;
        for (const json& e : mEntry[field]) {
            if (!e.is_string()) Fail(field, "must be a list of paths");
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    // A message comes out as "bundle manifest 'manifest.json', bundle 2, field 'name' is empty",
    // with bundles counted from 0.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw BundleError(mWhere + ", field '" + field + "' " + what);
    }

private:
    const json& mEntry;
    std::string mWhere;
};

BundleInfo ReadBundle(const json& entry, const std::string& where) {
    if (!entry.is_object()) throw BundleError(where + " must be an object");
    EntryReader r(entry, where);
    BundleInfo b;
    b.name = r.String("name", true);
    if (b.name.empty()) r.Fail("name", "is empty");
    b.fileName = r.String("file", true);
    if (!IsSafeRelativePath(b.fileName))
        r.Fail("file", "'" + b.fileName + "' is not a relative path inside the folder");
    b.variant = r.String("variant", false);
    b.encrypted = r.Bool("encrypted", false);
    b.encoding = r.String("encoding", false);
    // Only this direction is checked: an encoding given for an unencrypted bundle is read without
    // complaint, and ToJson leaves it out again.
    if (b.encrypted && b.encoding.empty()) r.Fail("encoding", "is needed for an encrypted bundle");
    b.sha256 = r.String("sha256", true);
    if (!IsHexDigest(b.sha256)) r.Fail("sha256", "must be 64 lower-case hex digits");
    b.assets = r.Strings("assets");
    for (const std::string& a : b.assets)
        if (!IsSafeRelativePath(a))
            r.Fail("assets", "holds '" + a + "', which is not a relative path inside the bundle");
    return b;
}

}  // namespace

bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // Refuses a colon in second place whatever stands before it, so "C:x" fails as well as "C:/x".
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t start = 0;
    // The "<=" gives one more turn after a trailing slash: for "a/" start becomes 2, equal to the
    // size, and the empty last part is refused. For "a/b" start ends at 4, past the size of 3, and
    // the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

BundleManifest::BundleManifest(std::vector<BundleInfo> bundles) : mBundles(std::move(bundles)) {}

BundleManifest BundleManifest::Load(const std::string& path) {
    std::string text;
    try {
        text = ReadFile(path);
    } catch (const std::exception& e) {
        throw BundleError(std::string("bundle manifest: ") + e.what());
    }
    return Parse(text, path);
}

BundleManifest BundleManifest::LoadSigned(const std::string& path, const ManifestSignature::PublicKey& key) {
    std::string text, signature;
    try {
        text = ReadFile(path);
    } catch (const std::exception& e) {
        throw BundleError(std::string("bundle manifest: ") + e.what());
    }
    const std::string signaturePath = path + ".sig";
    // symlink_status looks at the link itself, so a dangling link counts as present and fails in
    // the read below instead of being reported as an unsigned manifest.
    if (!std::filesystem::exists(std::filesystem::symlink_status(signaturePath)))
        throw BundleError("bundle manifest '" + path + "': it is not signed ('" +
                          std::filesystem::path(signaturePath).filename().string() + "' is missing)");
    try {
        signature = ReadFile(signaturePath, ManifestSignature::kSignatureBytes);
    } catch (const std::exception& e) {
        throw BundleError("bundle manifest '" + path + "': its signature: " + e.what());
    }
    // Passes on the text already in memory, so the bytes that are verified are the bytes that get
    // parsed, even if the file changes on disk meanwhile.
    return ParseSigned(text, signature, key, path);
}

BundleManifest BundleManifest::ParseSigned(const std::string& text, const std::string& signature,
                                           const ManifestSignature::PublicKey& key, const std::string& source) {
    // Checked before the text is even parsed: nothing an unknown hand wrote is looked at.
    ManifestSignature::Verify(text, signature, key, source);
    return Parse(text, source);
}

BundleManifest BundleManifest::Parse(const std::string& text, const std::string& source) {
    const std::string where = "bundle manifest '" + source + "'";
    json doc;
    try {
        doc = ParseJson(text, where);
    } catch (const JsonFileError& e) {
        throw BundleError(e.what());
    }
    // The order matters: indexing by key throws json's own type error on an array or string, and
    // on a non-const object without the key it would insert a null.
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        throw BundleError(where + ": expected {\"bundles\": [...]}");
    std::vector<BundleInfo> bundles;
    std::set<std::string> labels;
    for (size_t i = 0; i < doc["bundles"].size(); ++i) {
        BundleInfo b = ReadBundle(doc["bundles"][i], where + ", bundle " + std::to_string(i));
        // The label must be unique, not just the pair of name and variant: "a.b" without a variant
        // and "a" with variant "b" both give "a.b" and clash. The bundle manager keeps its
        // requests by this label.
        if (!labels.insert(b.Label()).second) throw BundleError(where + ": bundle '" + b.Label() + "' is listed twice");
        bundles.push_back(std::move(b));
    }
    return BundleManifest(std::move(bundles));
}

// ordered_json keeps the fields in the order they are set here, where plain json would sort them.
// The active variants are not written. A signature covers exact bytes, so changed output needs a
// new one.
nlohmann::ordered_json BundleManifest::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BundleInfo& b : mBundles) {
        nlohmann::ordered_json e;
        e["name"] = b.name;
        e["file"] = b.fileName;
        e["variant"] = b.variant;
        e["encrypted"] = b.encrypted;
        if (b.encrypted) e["encoding"] = b.encoding;
        e["sha256"] = b.sha256;
        e["assets"] = b.assets;
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["bundles"] = std::move(list);
    return doc;
}

// Matches the one variant asked for and does not consult the active variants. The pointer leads
// into this manifest's own list, so it is good only while the manifest lives; null means no match.
const BundleInfo* BundleManifest::Find(const std::string& name, const std::string& variant) const {
    for (const BundleInfo& b : mBundles)
        if (b.name == name && b.variant == variant) return &b;
    return nullptr;
}

}  // namespace eng
