#pragma once
// What the renderer draws of a track: each branch's polyline with its normals, copied from the
// network whenever its geometry is rebuilt. Headless runs hold the polylines and draw nothing.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

class Veltra;

struct TrackPolyline {
    int BranchKey = 0;
    std::vector<glm::vec3> Points;
    std::vector<glm::vec3> Normals;  // the track's up at each point, for sleepers or a ribbon
};

class TrackView : public eng::Component {
    ENG_COMPONENT(TrackView)
public:
    eng::Ref<Veltra> mVeltra;  // the network shown; unset, the Veltra on this object

    // One per branch, in the network's order.
    const std::vector<TrackPolyline>& Polylines() const { return mPolylines; }
    // Copies the polylines now.
    void Refresh();

    void Visit(eng::FieldVisitor& v) override;

protected:
    // Picks up rebuilt geometry before the frame is drawn.
    void LateUpdate() override;

private:
    const Veltra* Source() const;

    std::vector<TrackPolyline> mPolylines;
    const Veltra* mShown = nullptr;
    unsigned mShownRevision = 0;
};
