/*
 * Reads and writes zip archives held entirely in memory, through libzip. Open takes over the
 * bytes, checks the name of each entry and lists the files; Contains and Read then go by that
 * list. WriteBundleArchive builds an archive in a memory buffer and applies the same path check,
 * so that a name Open would refuse for its path is not written.
 */
#include "engine/bundles/BundleArchive.h"

#include <zip.h>

#include <algorithm>
#include <set>

#include "engine/bundles/BundleError.h"
#include "engine/bundles/BundleManifest.h"

namespace eng {

namespace {

zip_t* Zip(void* z) {
    return static_cast<zip_t*>(z);
}

// The text belongs to the error object, so it is copied before the object is released. The error
// must not be used after this call.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

}  // namespace

std::shared_ptr<BundleArchive> BundleArchive::Open(std::string bytes, const std::string& label) {
    std::shared_ptr<BundleArchive> a(new BundleArchive());
    a->mLabel = label;
    // The bytes move to their final place before libzip is given their address: it reads from this
    // buffer without copying it, so mBytes must stay unchanged while mZip is open.
    a->mBytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(a->mBytes.data(), a->mBytes.size(), 0, &error);
    if (!source) throw BundleError("bundle '" + label + "': " + ErrorText(&error));
    zip_t* z = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // A failed open leaves the source with the caller, so it is freed here; after a successful one
    // the archive owns it.
    if (!z) {
        zip_source_free(source);
        throw BundleError("bundle '" + label + "' is not a readable archive: " + ErrorText(&error));
    }
    zip_error_fini(&error);
    // Stored before the entries are checked, so that a refusal below closes the archive through
    // the destructor.
    a->mZip = z;
    std::set<std::string> seen;
    const auto refused = [&label](const std::string& entry, const char* why) {
        return BundleError("bundle '" + label + "' is refused: its entry '" + entry + "' " + why);
    };
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const std::string name = raw ? raw : "";
        // A folder entry such as "maps/" is checked as "maps" and then skipped, so it is never
        // listed and Read answers "no such entry" for it.
        const bool folder = !name.empty() && name.back() == '/';
        const std::string path = folder ? name.substr(0, name.size() - 1) : name;
        if (!IsSafeRelativePath(path)) throw refused(name, "is not a relative path inside the bundle");
        if (folder) continue;
        if (!seen.insert(name).second) throw refused(name, "is there twice");
        a->mEntries.push_back(name);
    }
    return a;
}

BundleArchive::~BundleArchive() {
    // Runs before the members are destroyed, so mBytes outlives the archive that reads from it.
    if (mZip) zip_discard(Zip(mZip));
}

bool BundleArchive::Contains(const std::string& entry) const {
    return std::find(mEntries.begin(), mEntries.end(), entry) != mEntries.end();
}

std::string BundleArchive::Read(const std::string& entry) const {
    const std::string where = "bundle '" + mLabel + "', entry '" + entry + "'";
    if (!Contains(entry)) throw BundleError(where + ": no such entry");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(Zip(mZip), entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw BundleError(where + ": " + zip_strerror(Zip(mZip)));
    // Checked before the buffer is allocated, since the size comes from the archive itself.
    if (st.size > kMaxEntryBytes)
        throw BundleError(where + ": " + std::to_string(st.size) + " bytes is more than an entry may hold");
    zip_file_t* f = zip_fopen(Zip(mZip), entry.c_str(), 0);
    if (!f) throw BundleError(where + ": " + zip_strerror(Zip(mZip)));
    std::string out(size_t(st.size), '\0');
    const zip_int64_t got = zip_fread(f, out.data(), st.size);
    // The checksum is verified once the whole entry has been read, which zip_fclose reports.
    const std::string readError = got < 0 ? zip_file_strerror(f) : "";
    // This frees the entry's handle, so the read error's text had to be copied first.
    const int closed = zip_fclose(f);
    if (got < 0) throw BundleError(where + ": " + readError);
    if (zip_uint64_t(got) != st.size || closed != 0) throw BundleError(where + ": the entry is damaged");
    return out;
}

std::string WriteBundleArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) throw BundleError("cannot make an archive: " + ErrorText(&error));
    // A second reference: closing or discarding the archive drops its own, and the buffer must
    // remain to be read back below.
    zip_source_keep(target);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!z) {
        zip_source_free(target);
        throw BundleError("cannot make an archive: " + ErrorText(&error));
    }
    // Discards the archive without writing it, then drops the kept reference. The message is built
    // first because it needs the open archive.
    auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + zip_strerror(z);
        zip_discard(z);
        zip_source_free(target);
        throw BundleError(text);
    };
    // 1 January 2000: any fixed moment keeps the bytes the same from run to run.
    constexpr time_t kStamp = 946684800;
    for (const auto& [name, data] : entries) {
        if (!IsSafeRelativePath(name)) fail("'" + name + "' is not a relative path inside the bundle");
        // The data is not copied here; libzip reads it during zip_close, so `entries` must stay
        // alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!s) fail("cannot add '" + name + "'");
        const zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        // The archive owns the source only once the add succeeds. A name already added fails here
        // too, as no overwrite flag is given.
        if (index < 0) {
            zip_source_free(s);
            fail("cannot add '" + name + "'");
        }
        zip_file_set_mtime(z, zip_uint64_t(index), kStamp, 0);
    }
    if (zip_close(z) != 0) fail("cannot write the archive");
    std::string out;
    // The size is found by seeking to the end. A failed open or short read leaves `out` empty,
    // which the check below turns into an error.
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        out.resize(size_t(std::max<zip_int64_t>(size, 0)));
        const zip_int64_t got = zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
        if (got != size) out.clear();
    }
    zip_source_free(target);
    if (out.empty()) throw BundleError("cannot read back the archive just written");
    return out;
}

}  // namespace eng
