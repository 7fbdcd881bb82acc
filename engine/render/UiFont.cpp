#include "engine/render/UiFont.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/render/Font.h"

namespace eng {

namespace {
std::string AssetOrAbsolute(const std::string& path) {
    return std::filesystem::path(path).is_absolute() ? path : Assets::Path(path);
}
}  // namespace

std::vector<std::string> UiFont::Files() {
    std::vector<std::string> files{
        AssetOrAbsolute(Settings::GetString("ui_font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))};
    const std::string fallback =
        Settings::GetString("ui_font_fallback", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    if (!fallback.empty()) files.push_back(AssetOrAbsolute(fallback));
    return files;
}

namespace {
// One font per file list, so a run with other font settings gets its own; a failed list stays
// remembered as null and is not read again. Every text asks for its font each frame, so the
// answer is kept until the settings or the assets folder change.
struct FontCache {
    std::map<std::vector<std::string>, std::unique_ptr<Font>> fonts;
    bool known = false;
    unsigned long settingsRevision = 0;
    std::string assetsRoot;
    Font* last = nullptr;
};

Font* Cached(FontCache& cache, int atlasSize) {
    if (cache.known && cache.settingsRevision == Settings::Revision() && cache.assetsRoot == Assets::Root())
        return cache.last;
    const std::vector<std::string> files = UiFont::Files();
    auto it = cache.fonts.find(files);
    if (it == cache.fonts.end()) {
        std::unique_ptr<Font> font;
        try {
            font = std::make_unique<Font>(files, atlasSize);
        } catch (const std::exception& e) {
            Log::Error(LogCategory::Render, std::string("UI text will not be drawn: ") + e.what());
        }
        it = cache.fonts.emplace(files, std::move(font)).first;
    }
    cache.known = true;
    cache.settingsRevision = Settings::Revision();
    cache.assetsRoot = Assets::Root();
    return cache.last = it->second.get();
}
}  // namespace

Font* UiFont::Shared() {
    static FontCache fonts;
    return Cached(fonts, 2048);
}

Font* UiFont::Measuring() {
    // An atlas with no room: every glyph keeps its metrics and is never rendered.
    static FontCache fonts;
    return Cached(fonts, 1);
}

}  // namespace eng
