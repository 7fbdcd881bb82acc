#pragma once
// The level's pool of saws. A tree being cut borrows the first free saw; when every saw is
// busy the tree is still cut, only without a saw to show.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/SawItem.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class TreeManager : public Singleton<TreeManager> {
    ENG_COMPONENT(TreeManager)
public:
    static constexpr float kDefaultSawTime = 0.3f;

    std::vector<eng::Ref<SawItem>> mSawItemList;  // all inactive at first
    float mSawTime = kDefaultSawTime;             // seconds a saw shows; a cut tree falls after it

    void ShowSaw(const eng::Transform& saw);
    // The level's saw time; the default in a level without saws.
    static float SawTime() { return instance() ? instance()->mSawTime : kDefaultSawTime; }

    void Visit(eng::FieldVisitor& v) override {
        v.Field("mSawItemList", mSawItemList);
        v.Field("mSawTime", mSawTime);
    }
};

}  // namespace Tovric
