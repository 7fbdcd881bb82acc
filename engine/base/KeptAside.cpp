#include "engine/base/KeptAside.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/base/LocalTime.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".corrupt-";

std::string LocalTimeStamp() {
    return FormatLocalNow("%Y%m%d%H%M%S");
}

// The stamp and its counter, so "…-10" sorts after "…-9" within the same second.
std::pair<std::string, int> Age(const std::string& suffix) {
    const size_t dash = suffix.find('-');
    if (dash == std::string::npos) return {suffix, 1};
    try {
        return {suffix.substr(0, dash), std::stoi(suffix.substr(dash + 1))};
    } catch (const std::exception&) {
        return {suffix.substr(0, dash), 0};
    }
}

using Copy = std::pair<std::pair<std::string, int>, fs::path>;

// The kept-aside copies of `path` with their ages.
std::vector<Copy> Copies(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + kMarker;
    std::vector<Copy> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(p.has_parent_path() ? p.parent_path() : fs::path("."), ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix)) copies.push_back({Age(name.substr(prefix.size())), e.path()});
    }
    return copies;
}

}  // namespace

std::string KeptAside::Keep(const std::string& path) {
    const std::string stamp = LocalTimeStamp();
    // Numbered on from the newest copy of this second, never into a gap that pruning left, so
    // that the names keep their order.
    int newest = 0;
    for (const auto& [age, copy] : Copies(path))
        if (age.first == stamp) newest = std::max(newest, age.second);
    const std::string base = path + kMarker + stamp;
    std::string aside = newest == 0 ? base : base + "-" + std::to_string(newest + 1);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) throw std::runtime_error("cannot keep '" + path + "' aside as '" + aside + "': " + ec.message());
    Prune(path);
    return aside;
}

void KeptAside::Prune(const std::string& path) {
    auto copies = Copies(path);
    if (copies.size() <= size_t(kKeptPerFile)) return;
    std::sort(copies.begin(), copies.end());
    std::error_code ec;
    for (size_t i = 0; i + kKeptPerFile < copies.size(); ++i) fs::remove(copies[i].second, ec);
}

}  // namespace eng
