#pragma once
// Where the shipped data lives (assets/): scenes, prefabs, tables, sounds, fonts, settings.
#include <string>

namespace eng {

class Assets {
public:
    static void SetRoot(const std::string& root);
    static const std::string& Root();
    // Absolute path of an asset given relative to assets/.
    static std::string Path(const std::string& relative);
    // Throws std::runtime_error naming the asset when it cannot be read, or when the path
    // leaves assets/ (CheckInside): a scene, prefab or table names files of the game only.
    static std::string ReadText(const std::string& relative);
    // Throws std::runtime_error for an empty or absolute path or one with a ".." part.
    static void CheckInside(const std::string& relative);
    static bool Exists(const std::string& relative);
    // Finds assets/ from a start folder and the binary's folder (and their parents).
    static std::string Locate(const std::string& executablePath);
};

}  // namespace eng
