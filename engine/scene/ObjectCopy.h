#pragma once
// Copies of live objects (prefab instances, Instantiate) made straight from the originals'
// fields, without writing them to a scene document and reading it back.
//
// A plan records an object tree once: each object's name, tag, flags, transform and
// components, and each component's fields as its field visitor hands them out. Building it
// makes the objects and plays every component's fields back through the component's own
// visitor, in the order, with the checks and with the results that writing the tree to JSON and
// building that document gives (references inside the tree point into the copy, those outside
// stay; a value the document could not hold fails the same way). A level copies each of its
// trees and coins from one template hundreds of times, so this is most of building a level.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class SceneObject;
struct BuildTarget;
struct FieldTape;

class CopyPlan {
public:
    // Null when the tree holds something a plan does not copy (a wired event): such a tree is
    // copied through its document.
    static std::shared_ptr<const CopyPlan> Record(SceneObject* original);
    // A copy not yet woken. Throws SceneError naming the copy, the object and the field.
    SceneObject* Build(const BuildTarget& target) const;

    CopyPlan();
    ~CopyPlan();

private:
    struct Part {
        std::string type;
        bool enabled = true;
        std::shared_ptr<FieldTape> fields;  // null when the component has no fields to load
    };
    struct Entry {
        long id = 0;      // the original's instance id, which references inside the tree name
        int parent = -1;  // index of the parent entry; -1 for the root
        std::string name, tag;
        bool active = true;
        glm::vec3 position{0}, scale{1};
        glm::quat rotation{1, 0, 0, 0};
        std::vector<Part> parts;
    };
    std::string mFile;            // "copy of 'Name'", as errors name the copy
    std::vector<Entry> mEntries;  // the original's tree, parents before children
};

}  // namespace eng
