#pragma once
// The enumerations of a track network. Stored in level files as their integer values, so the
// values are fixed.
#include <cstdint>

// Kind of mesh built along the track; only the mesh refresh of the geometry builder reads it.
enum class VeltraType : int32_t { Veltra = 0, MeshDeformer = 1, Extrude = 2, PlaneMesh = 3, TubeMesh = 4 };

// Free nodes ignore their handles; a Smooth junction node also filters the branches offered.
enum class NodeType : int32_t { Free = 0, Smooth = 1 };

// How the track picks a branch at a junction when nobody else does.
enum class SharedNodeType : int32_t { Random = 0, Defined = 1 };

// The world axis from which branch normals are derived.
enum class RefAxis : int32_t { X = 0, Y = 1, Z = 2 };

enum class FollowerType : int32_t { Simple = 0, Train = 1, PathFinding = 2 };

// Editor page selector; nothing at run time reads it.
enum class FollowerSettingsType : int32_t { Follower = 0, Agent = 1, Train = 2 };

// How a train or follower advances: on its own, from the keyboard throttle, or not at all.
enum class FollowerAnimation : int32_t { AutoAnimated = 0, KeyboardInput = 1, SceneClick = 2 };

// Editor only.
enum class BranchWeldState : int32_t { none = 0, First = 1, Last = 2, Both = 3 };

// Editor only.
enum class addPathPointPos : int32_t { Beginning = 0, End = 1, Middle = 2 };
