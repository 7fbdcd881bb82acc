#pragma once
// A junction: one node shared by every branch in ConnectedBranches, as the first or the last
// node of each. The four direction keys serve a Defined junction; -1 means none.
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/track/Node.h"

struct SharedNode {
    ::Node Node;
    std::vector<int> ConnectedBranches;
    SharedNodeType _Type = SharedNodeType::Random;
    int _Left = -1;
    int _Right = -1;
    int _Forward = -1;
    int _Backward = -1;

    void Visit(eng::FieldVisitor& v) {
        v.Field("Node", Node);
        v.Field("ConnectedBranches", ConnectedBranches);
        v.Field("_Type", _Type);
        v.Field("_Left", _Left);
        v.Field("_Right", _Right);
        v.Field("_Forward", _Forward);
        v.Field("_Backward", _Backward);
    }
};
