#include "game/autoplay/RoutePlanner.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <set>
#include <utility>

#include "game/autoplay/TrackTrail.h"

namespace Tovric {

namespace {

// Costs: distances in track units; a crash costs more than any distance, less the further
// it lies ahead, so that with no way out the player at least goes on longest.
constexpr double kCrash = 1e7;
constexpr double kNowhere = 1e6;  // no uncollected pickup reachable at all
constexpr float kRoundingMargin = 0.01f;

class Search {
public:
    Search(const RouteNetwork& net, const TrainPicture& train) : N(net), T(train), mCollected(train.collected) {
        for (const glm::vec3& p : train.followers) mTrail.Append(p);
        mHeadArc = mTrail.Length();
        for (int f : train.wagonFollowers) mWagonArc.push_back(mTrail.ArcOf(static_cast<size_t>(f)));
        mCursors.assign(mWagonArc.size(), 0);
        mScore = train.score;
    }

    // What leaving junction `from` on `branch` is worth, with `depth` decisions taken so far.
    double Leave(int from, int branch, int depth) {
        const size_t trailSize = mTrail.Size();
        const float travelled = mTravelled;
        const int score = mScore;
        const double first = mFirstTarget;
        const size_t undo = mCollectedNow.size();

        double cost = 0;
        int at = from;
        for (;;) {
            const RouteNetwork::Leg leg = N.Enter(branch, at);
            if (!Run(leg)) {
                cost = kCrash - mTravelled;
                break;
            }
            if (leg.toJunction < 0) {
                cost = kNowhere;
                break;
            }
            const std::vector<int>& offered = N.Offered(leg.toJunction, branch);
            if (offered.size() == 1) {  // runs straight on
                at = leg.toJunction;
                branch = offered.front();
                continue;
            }
            const std::vector<int>& choices = N.Steerable(leg.toJunction, branch);
            if (choices.empty()) {
                cost = kNowhere;
            } else if (depth + 1 >= RoutePlanner::kDepth || mTravelled >= RoutePlanner::kHorizon) {
                cost = mFirstTarget >= 0 ? mFirstTarget : mTravelled + Nearest(leg.toJunction, branch);
            } else {
                cost = std::numeric_limits<double>::max();
                for (int c : choices) cost = std::min(cost, Leave(leg.toJunction, c, depth + 1));
            }
            break;
        }

        mTrail.Truncate(trailSize);
        mTravelled = travelled;
        mScore = score;
        mFirstTarget = first;
        while (mCollectedNow.size() > undo) {
            mCollected[mCollectedNow.back()] = false;
            mCollectedNow.pop_back();
        }
        return cost;
    }

private:
    // Runs the head along the leg; false when it meets a wagon that can be hit.
    bool Run(const RouteNetwork::Leg& leg) {
        const std::vector<glm::vec3>& pts = N.Points(leg.branch);
        const float length = N.Length(leg.branch);
        // The leg's first point is the junction the head stands at.
        for (size_t i = 1; i < pts.size(); ++i) mTrail.Append(leg.forward ? pts[i] : pts[pts.size() - 1 - i]);

        std::vector<std::pair<float, int>> spots;  // along the leg, pickup
        for (const RouteNetwork::Spot& s : N.SpotsOn(leg.branch))
            if (!mCollected[static_cast<size_t>(s.pickup)])
                spots.emplace_back(leg.forward ? s.distance : length - s.distance, s.pickup);
        std::sort(spots.begin(), spots.end());

        const float start = mTravelled;
        // The trail is what it is for this leg only.
        mClearUntil.assign(mWagonArc.size(), -std::numeric_limits<float>::infinity());
        mQuietUntil = -std::numeric_limits<float>::infinity();
        size_t next = 0, headCursor = 0;
        for (float along = 0;; along = std::min(length, along + RoutePlanner::kStep)) {
            mTravelled = start + along;
            for (; next < spots.size() && spots[next].first <= along; ++next) Collect(spots[next].second);
            if (mTravelled >= mQuietUntil && Hits(mTrail.At(mHeadArc + mTravelled, headCursor))) return false;
            if (along >= length) return true;
        }
    }

    void Collect(int pickup) {
        const PickupInfo& p = N.Pickups()[static_cast<size_t>(pickup)];
        mCollected[static_cast<size_t>(pickup)] = true;
        mCollectedNow.push_back(static_cast<size_t>(pickup));
        mScore += p.score;
        mQuietUntil = -std::numeric_limits<float>::infinity();  // the score may show more wagons
        if (p.target && mFirstTarget < 0) mFirstTarget = mTravelled;
    }

    bool Hits(const glm::vec3& head) {
        const int shownByScore = T.scoreNodeRate > 0 ? mScore / T.scoreNodeRate : 0;
        mQuietUntil = std::numeric_limits<float>::infinity();
        for (size_t c = RoutePlanner::kFirstWagonThatCrashes; c < mWagonArc.size(); ++c) {
            const bool shown = T.wagonShown[c] || static_cast<int>(c) < shownByScore;
            if (!shown) continue;
            if (mTravelled >= mClearUntil[c]) {
                const glm::vec3 wagon = mTrail.At(mWagonArc[c] + mTravelled, mCursors[c]);
                const float d = glm::length(wagon - head);
                if (d < RoutePlanner::kClearance) return true;
                // Running s further along the trail moves the head, and the wagon, by s at most, so
                // the two cannot come within the clearance before the head has run (d - clearance) / 2
                // (less a margin far above any rounding): until then the wagon is not looked at.
                mClearUntil[c] = mTravelled + (d - RoutePlanner::kClearance - kRoundingMargin) / 2;
            }
            mQuietUntil = std::min(mQuietUntil, mClearUntil[c]);
        }
        return false;
    }

    // Track distance from arriving at junction j on `arriving` to the nearest uncollected
    // pickup of the level's kind, over the ways the train may take (never backwards).
    double Nearest(int j, int arriving) const {
        using State = std::pair<double, std::pair<int, int>>;  // distance, (junction, arrived on)
        std::priority_queue<State, std::vector<State>, std::greater<State>> open;
        std::set<std::pair<int, int>> done;
        open.push({0.0, {j, arriving}});
        double best = kNowhere;
        while (!open.empty()) {
            const auto [d, at] = open.top();
            open.pop();
            if (d >= best) break;
            if (!done.insert(at).second) continue;
            for (int b : N.Offered(at.first, at.second)) {
                const RouteNetwork::Leg leg = N.Enter(b, at.first);
                const float length = N.Length(b);
                for (const RouteNetwork::Spot& s : N.SpotsOn(b))
                    if (N.Pickups()[static_cast<size_t>(s.pickup)].target && !mCollected[static_cast<size_t>(s.pickup)])
                        best = std::min(best, d + (leg.forward ? s.distance : length - s.distance));
                if (leg.toJunction >= 0) open.push({d + length, {leg.toJunction, b}});
            }
        }
        return best;
    }

    const RouteNetwork& N;
    const TrainPicture& T;
    TrackTrail mTrail;
    float mHeadArc = 0;
    std::vector<float> mWagonArc;
    std::vector<size_t> mCursors;
    std::vector<float> mClearUntil;  // per wagon: no hit possible before the head has run this far
    // The least of those over the wagons shown: until the head has run this far (or a pickup
    // shows more wagons) no wagon is looked at, nor where the head stands.
    float mQuietUntil = -std::numeric_limits<float>::infinity();
    std::vector<bool> mCollected;
    std::vector<size_t> mCollectedNow;
    int mScore = 0;
    float mTravelled = 0;
    double mFirstTarget = -1;
};

}  // namespace

double RoutePlanner::Cost(int junction, int branch, const TrainPicture& train) const {
    return Search(mNetwork, train).Leave(junction, branch, 0);
}

std::vector<int> RoutePlanner::Safe(int junction, const std::vector<int>& choices, const TrainPicture& train) const {
    // A crash costs kCrash less the track run before it, and the horizon keeps that run short;
    // a plan that does not crash costs its distance, kNowhere more when no pickup is left ahead.
    std::vector<int> safe;
    for (int c : choices)
        if (Cost(junction, c, train) < kCrash / 2) safe.push_back(c);
    return safe;
}

int RoutePlanner::Choose(int junction, const std::vector<int>& choices, const TrainPicture& train) const {
    int best = -1;
    double bestCost = std::numeric_limits<double>::max();
    for (int c : choices) {
        const double cost = Cost(junction, c, train);
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

}  // namespace Tovric
