#pragma once
// A named event fired when a train's head or a follower changes branch. Each condition is the
// previous and the new branch key in decimal joined by ";" (for example "3;7").
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/WiredEvent.h"

struct VeltraEvent {
    std::string EventName = "Your event name here";
    eng::WiredEvent MyEvents;
    std::string BranchIndexEndStr;    // editor input
    std::string BranchIndexStartStr;  // editor input
    int _Condition = 0;               // editor selection
    std::vector<std::string> Conditions;
    bool AnimationEvents = true;  // editor only

    void Visit(eng::FieldVisitor& v) {
        v.Field("EventName", EventName);
        v.Field("MyEvents", MyEvents);
        v.Field("BranchIndexEndStr", BranchIndexEndStr);
        v.Field("BranchIndexStartStr", BranchIndexStartStr);
        v.Field("_Condition", _Condition);
        v.Field("Conditions", Conditions);
        v.Field("AnimationEvents", AnimationEvents);
    }
};
