#pragma once
// What a junction handler is told when a train's head reaches a junction. Copied to each
// handler; the pointers lead to the live records inside the network, which stay put for the
// life of the level (the game never adds or removes trains, wagons or junctions), so a handler
// may keep the record and act on it later. All pointers are null in a default record.
#include <vector>

struct Train;
struct Follower;
struct VeltraData;
struct SharedNode;

struct TrainAtSharedNodeData {
    ::Train* Train = nullptr;
    // Still on the branch it arrived on, its progress just past the end it ran off.
    Follower* TrainHeadWagon = nullptr;
    ::VeltraData* VeltraData = nullptr;
    ::SharedNode* SharedNode = nullptr;
    // The candidates after filtering; a fresh list per arrival.
    std::vector<int> AvailableBranchesKeys;
};
