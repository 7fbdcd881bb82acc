/*
 * Checks bundle archives as zip data held in memory: WriteBundleArchive packs name and content
 * pairs into bytes, Open takes such bytes with a label for its errors, and Read returns one entry.
 * Names that would leave the bundle are refused both when writing and when opening. The writer
 * therefore cannot produce the bad archives needed here, and a helper builds them with libzip
 * directly. Broken structure shows when opening, damaged entry data only when reading.
 */
#include "engine/bundles/BundleArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/bundles/BundleError.h"

namespace {

// An archive written with libzip itself, which stores any name it is given.
std::string RawArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close releases the archive's reference to the source. This extra one keeps the source
    // alive so that the finished bytes can be read from it.
    zip_source_keep(target);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // With a last argument of 0, libzip neither copies nor frees the data. It reads the data in
    // zip_close, so entries must stay alive and unchanged until then.
    for (const auto& [name, data] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), ZIP_FL_ENC_UTF_8);
    zip_close(z);
    zip_source_open(target);
    // Telling the position at the end gives the size; the source must be rewound before the bytes
    // are read.
    zip_source_seek(target, 0, SEEK_END);
    std::string out(size_t(zip_source_tell(target)), '\0');
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    // Gives back the reference taken by zip_source_keep.
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// An empty result means the archive opened without a BundleError.
std::string OpenError(const std::string& bytes) {
    try {
        eng::BundleArchive::Open(bytes, "levels.bundle");
    } catch (const eng::BundleError& e) {
        return e.what();
    }
    return "";
}

TEST(BundleArchiveTest, ReadsBackWhatWasWrittenInOrder) {
    const std::string big(200000, 'z');
    const std::string bytes =
        eng::WriteBundleArchive({{"scenes/Stage_1.json", "{\"objects\": []}"}, {"prefabs/Tree.json", big}});
    auto archive = eng::BundleArchive::Open(bytes, "levels.bundle");
    EXPECT_EQ(archive->Entries(), (std::vector<std::string>{"scenes/Stage_1.json", "prefabs/Tree.json"}));
    EXPECT_EQ(archive->Read("scenes/Stage_1.json"), "{\"objects\": []}");
    EXPECT_EQ(archive->Read("prefabs/Tree.json"), big);
    EXPECT_THROW(archive->Read("prefabs/Gold.json"), eng::BundleError);
}

TEST(BundleArchiveTest, TheSameContentGivesTheSameBytes) {
    const std::vector<std::pair<std::string, std::string>> entries = {{"a.txt", "one"}, {"b/c.txt", "two"}};
    // The manifest holds a hash of the stored file, so packing unchanged content again must not
    // change a single byte.
    EXPECT_EQ(eng::WriteBundleArchive(entries), eng::WriteBundleArchive(entries));
}

TEST(BundleArchiveTest, RefusesEntriesThatLeaveTheBundle) {
    // The names climb out at the start, climb out from inside a folder, are absolute, are the
    // parent itself, or use backslashes. Each stands beside a sound entry, so one bad name is
    // enough to refuse the whole archive.
    for (const char* name : {"../escape.json", "scenes/../../escape.json", "/etc/passwd", "..", "a\\..\\b"}) {
        const std::string error = OpenError(RawArchive({{"scenes/Stage_1.json", "{}"}, {name, "x"}}));
        EXPECT_NE(error.find("levels.bundle"), std::string::npos) << name << ": " << error;
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
    }
    EXPECT_THROW(eng::WriteBundleArchive({{"../x", "y"}}), eng::BundleError);
}

TEST(BundleArchiveTest, ADamagedArchiveIsAnErrorNamingIt) {
    std::string bytes = eng::WriteBundleArchive({{"scenes/Stage_1.json", std::string(5000, 'q')}});
    EXPECT_NE(OpenError("not an archive at all").find("levels.bundle"), std::string::npos);
    // A zip file keeps its directory at the end, so the first half alone has lost it.
    EXPECT_NE(OpenError(bytes.substr(0, bytes.size() / 2)).find("levels.bundle"), std::string::npos);
    // A flipped byte inside the stored data is caught by the entry's checksum.
    bytes[60] = char(bytes[60] ^ 0x55);
    // Opening still succeeds, because the directory at the end is untouched. The local header
    // takes 30 bytes and the entry's name 19, so byte 60 lies beyond both.
    auto archive = eng::BundleArchive::Open(bytes, "levels.bundle");
    EXPECT_THROW(archive->Read("scenes/Stage_1.json"), eng::BundleError);
}

}  // namespace
