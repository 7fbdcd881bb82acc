/*
 * Turns a checked description and its measured track into positions for pickups, train, pointers
 * and camera. Lay relies on LevelChecker having passed the level, since it dereferences the train
 * and the branches without testing them. The results keep pointers to the description's rows and
 * junctions, so the description must outlive the layout.
 */
#include "tools/levelgen/LevelLayout.h"

#include <cmath>

#include "engine/math/Euler.h"
#include "tools/levelgen/LevelChecker.h"
#include "tools/levelgen/LevelError.h"

namespace levelgen {

namespace {

std::vector<PlacedPickup> PlacePickups(const LevelDescription& level, const LevelTrack& track) {
    std::vector<PlacedPickup> out;
    for (const PickupRowDesc& row : level.pickups) {
        const float length = track.Length(row.branch);
        const float to = row.to < 0 ? length + row.to : row.to;
        // An end equal to the start is allowed and gives a single pickup.
        if (!(row.from >= 0 && to <= length && to >= row.from))
            throw LevelError({row.at.Text() + ": the row runs from " + Decimal(row.from) + " to " + Decimal(to) +
                              ", which does not fit branch " + std::to_string(row.branch) + " (" + Decimal(length) +
                              " long)"});
        // As many as fit, the row centred in its stretch.
        const int n = static_cast<int>(std::floor((to - row.from) / row.spacing + 1e-4f)) + 1;
        // On a branch 40 long with from 3, to -3 and spacing 4, the stretch is 3 to 37: 34 / 4
        // gives 8 gaps and 9 pickups spanning 32, and the spare 2 is halved, so the first stands
        // at 4. The small 1e-4 keeps rounding from losing the last pickup of an exact fit.
        const float first = row.from + ((to - row.from) - (n - 1) * row.spacing) / 2;
        for (int i = 0; i < n; ++i) out.push_back({&row, track.At(row.branch, first + i * row.spacing, row.at)});
    }
    // Compares pickups across all rows, as rows on different branches can meet near a junction.
    // The first close pair ends the layout.
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t k = i + 1; k < out.size(); ++k)
            if (glm::length(out[i].place.position - out[k].place.position) < LevelLayout::kPickupClearance)
                throw LevelError({out[k].row->at.Text() + ": a pickup stands within " +
                                  Decimal(LevelLayout::kPickupClearance) + " of one placed by " +
                                  out[i].row->at.Text()});
    return out;
}

// Where some arrival leaves the train more than one way on.
bool OffersChoice(const LevelDescription& level, const JunctionDesc& j) {
    int onward = 0;
    bool leadInArrives = false;
    for (int key : j.branches) {
        if (key != LevelChecker::kLeadIn)
            ++onward;
        else
            leadInArrives = level.FindBranch(key)->nodes.back().junction == j.name;
    }
    // Arriving on one of three ordinary branches leaves two. The lead-in is not itself among the
    // ways on, so two are enough when it ends here.
    return onward >= 3 || (leadInArrives && onward >= 2);
}

std::vector<PlacedPointer> PlacePointers(const LevelDescription& level) {
    std::vector<PlacedPointer> out;
    for (const JunctionDesc& j : level.junctions) {
        if (!OffersChoice(level, j)) continue;
        PlacedPointer p{&j, {}};
        for (int key : j.branches) {
            if (key == LevelChecker::kLeadIn) continue;  // never offered
            glm::vec3 way = level.Leaving(*level.FindBranch(key), j);
            // Flattened before normalizing, so that the arrow keeps unit length on the ground.
            way.y = 0;
            p.arrows.push_back({key, glm::normalize(way)});
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

LevelLayout LevelLayout::Lay(const LevelDescription& level, const LevelTrack& track) {
    LevelLayout l;
    l.pickups = PlacePickups(level, track);
    l.followers = track.LayTrain(*level.train, kFollowers, kFollowerSpacing);
    l.pointers = PlacePointers(level);
    const CameraDesc& c = level.camera;
    // The followers run tail first, so the last one is the head, and the train must be laid before
    // this line. With the head at z 10 and back 30, the camera stands at z -20.
    l.camera.position = {c.x, c.height, l.followers.back().place.position.z - c.back};
    l.camera.rotation = eng::EulerToQuat({c.pitch, 0, 0});
    return l;
}

}  // namespace levelgen
