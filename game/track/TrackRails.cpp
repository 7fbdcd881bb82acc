/*
 * Supplies the renderer with one mesh batch of rails for each enabled track view. The registered
 * source calls RailsCache::AddTo, which fingerprints a view's polylines and builds a new batch
 * only when the fingerprint differs from the cached one.
 */
#include "game/track/TrackRails.h"

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/RailShapes.h"
#include "engine/render/ShapeSources.h"
#include "game/track/TrackView.h"

namespace Tovric {

namespace {

// Starts from the number of lines and depends on the order of the values; branch keys are not
// mixed in.
size_t Fingerprint(const std::vector<TrackPolyline>& lines) {
    size_t h = lines.size();
    auto mix = [&h](float v) { h ^= std::hash<float>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (const TrackPolyline& l : lines) {
        for (const glm::vec3& p : l.Points) mix(p.x), mix(p.y), mix(p.z);
        for (const glm::vec3& n : l.Normals) mix(n.x), mix(n.y), mix(n.z);
    }
    return h;
}

// A level's track stays as it is for the whole level: its pieces go to the GPU once, as a
// batch, and are made again only when the track's lines change.
struct Cached {
    size_t fingerprint = 0;
    std::shared_ptr<const eng::MeshBatch> batch;
};

class RailsCache {
public:
    void AddTo(eng::MeshDrawList& out) {
        eng::Engine* engine = eng::Engine::CurrentOrNull();
        if (!engine) return;
        std::unordered_map<int, Cached> kept;
        for (TrackView* view : engine->FindObjectsOfType<TrackView>()) {
            if (!view->Enabled()) continue;
            // A view not seen before gets an empty entry here, whose null batch forces a build.
            Cached c = std::move(mCache[view->InstanceId()]);
            const size_t f = Fingerprint(view->Polylines());
            // The batch is tested too because a view without lines has fingerprint 0, the same as
            // a new entry.
            if (f != c.fingerprint || !c.batch) {
                eng::MeshDrawList shapes;
                for (const TrackPolyline& l : view->Polylines()) eng::AddRails(shapes, l.Points, l.Normals);
                c.batch = std::make_shared<const eng::MeshBatch>(std::move(shapes));
                c.fingerprint = f;
            }
            out.AddBatch(c.batch);
            kept[view->InstanceId()] = std::move(c);
        }
        // Entries of views that are gone or disabled are dropped here, so a view enabled again is
        // built afresh.
        mCache = std::move(kept);
    }

private:
    std::unordered_map<int, Cached> mCache;
};

}  // namespace

void RegisterTrackRails() {
    auto cache = std::make_shared<RailsCache>();
    // The lambda shares ownership of the cache, which keeps it alive between calls.
    eng::ShapeSources::Add("track rails", [cache](eng::MeshDrawList& out) { cache->AddTo(out); });
}

}  // namespace Tovric
