#pragma once
// The loaders the fuzzers attack, one entry each. The libFuzzer drivers (fuzz/FuzzerMain.cpp,
// built by scripts/fuzz) and the corpus replay test (tests/fuzz) call these same functions.
//
// An entry returns Accepted when its loader took the input, Rejected when the loader refused
// it with the error it documents for a bad file. Anything else is a fault in the code under
// test: another exception escapes, or the process crashes or hangs.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

enum class Outcome { Accepted, Rejected };

// A save file's content (byte-order mark, Base64 of the DES-CBC ciphertext), read back as
// start-up reads it: decoded, then checked against the rules of every data group. An input
// that starts with "json:" is the group's JSON text instead, encrypted with the save key
// first, so that the fuzzer reaches the JSON and the group checks behind the cipher.
// Documented error: Tovric::SaveFileError. A group that decodes must also survive being
// written back and read again unchanged.
Outcome DecodeSave(std::string_view input);

// Several JSON documents separated by lines holding only "---": the first is a scene file,
// the later ones the prefab files "fuzz/1.json", "fuzz/2.json", ... that the scene and each
// other may name ({"prefab": "fuzz/1.json"}), beside the shipped prefabs. The scene is loaded
// with the game's components known; what loads must also save, and the saved document load.
// Documented error: eng::SceneError.
Outcome LoadScene(std::string_view input);

// An input timeline file (--input FILE), loaded, then polled through to its last frame.
// Documented error: eng::JsonFileError.
Outcome LoadInputTimeline(std::string_view input);

// A bundle folder's manifest and its signature file, read as the game reads them: the first 64
// bytes are the signature and the rest the manifest, checked against a key made for the run
// (so such an input stands for a stranger's folder and is refused); an input that starts with
// "sign:" is a manifest signed with that very key, so that the fuzzer reaches the manifest
// reader behind the signature. Documented error: eng::BundleError.
Outcome LoadSignedManifest(std::string_view input);

struct Target {
    const char* name;  // also the corpus folder: fuzz/corpus/<name>/
    Outcome (*run)(std::string_view input);
};
const std::vector<Target>& Targets();

}  // namespace fuzz
