#pragma once
// A scratch folder for the entries' files, made once per process and removed at its end.
#include <string>
#include <string_view>

namespace fuzz {

// <temp>/quorbel-fuzz-<pid>/, created on first use.
const std::string& ScratchFolder();
// Replaces the file at `path` (inside the scratch folder) with `bytes`.
void WriteScratchFile(const std::string& path, std::string_view bytes);

}  // namespace fuzz
