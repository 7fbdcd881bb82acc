/*
 * Turns branch directions into signed angles, orders them, and matches a swipe to one of them
 * through a small table of rules. Bearing supplies the angles that Rank sorts into scanning order,
 * and Choose walks that order for the lowest score its rule gives. Nothing is kept between calls,
 * so the index Choose returns is valid only for the list it was given.
 */
#include "game/gameplay/JunctionChoice.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/math/Vector.h"
#include "game/gameplay/LogText.h"
#include "game/gameplay/SwipeCode.h"

namespace Tovric {

namespace {

// One row of the choice table: which bearings a swipe accepts and how it compares them.
struct Rule {
    const char* label;
    bool (*accepts)(float angle);
    float (*score)(float angle);  // the swipe keeps the lowest score
};

const Rule* RuleFor(int direction) {
    static const Rule kLeft{"Left :", [](float a) { return a >= -140 && a <= -40; },
                            [](float a) { return std::abs(a + 90); }};
    // Ranges overlap with Up on purpose of scoring: a bearing of 50 is accepted by both, scoring
    // 40 here and 50 there.
    static const Rule kRight{"Right :", [](float a) { return a >= 40 && a <= 140; },
                             [](float a) { return std::abs(a - 90); }};
    static const Rule kUp{"Up :", [](float a) { return std::abs(a) <= 65; }, [](float a) { return std::abs(a); }};
    // Down prefers the bearing furthest round; scoring it negated keeps "lowest wins" for all.
    static const Rule kDown{"Down :", [](float a) { return std::abs(a) >= 120; }, [](float a) { return -std::abs(a); }};
    switch (direction) {
        case SwipeCode::Left:
            return &kLeft;
        case SwipeCode::Right:
            return &kRight;
        case SwipeCode::Up:
            return &kUp;
        case SwipeCode::Down:
            return &kDown;
        default:
            return nullptr;
    }
}

}  // namespace

float JunctionChoice::Bearing(const glm::vec3& direction) {
    const float angle = eng::Angle(glm::vec3(0, 0, 1), direction);
    // The unsigned angle cannot tell left from right, so X supplies the sign: (-1, 0, 0) gives
    // -90.
    return direction.x < 0 ? -angle : angle;
}

std::vector<BranchBearing> JunctionChoice::Rank(const std::vector<BranchBearing>& candidates) {
    std::vector<BranchBearing> ranked;
    for (BranchBearing c : candidates) {
        if (c.angle <= -170 || c.angle >= 170) {
            c.angle = 180;
            // Inserting at the front reverses these entries: bearings 10, 90, 175 come out as 180,
            // 10, 90.
            ranked.insert(ranked.begin(), c);
        } else if (c.angle >= -30 && c.angle <= 30) {
            ranked.insert(ranked.begin(), c);
        } else {
            ranked.push_back(c);
        }
    }
    return ranked;
}

int JunctionChoice::Choose(const std::vector<BranchBearing>& ranked, int direction) {
    const Rule* rule = RuleFor(direction);
    if (!rule) return -1;
    int chosen = -1;
    float best = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        const float angle = ranked[i].angle;
        if (!rule->accepts(angle)) continue;
        const float score = rule->score(angle);
        // The first accepted branch must pass whatever its score, because best starts at 0 and a
        // Right score is never below that. Swiping right over 60 and 100 scores 30, then 10, so
        // 100 wins.
        if (chosen >= 0 && !(score < best)) continue;
        chosen = static_cast<int>(i);
        best = score;
        eng::Log::Info(std::string(rule->label) + std::to_string(ranked[i].key) + "  " + LogText::Of(angle));
    }
    if (direction == SwipeCode::Left) eng::Log::Info("Left index:" + std::to_string(chosen));
    return chosen;
}

}  // namespace Tovric
