/*
 * Puts the component's label before each entry, so several recorders can share one list and still
 * be told apart. The journal is a single static vector for all files that include this header, and
 * nothing here empties it, so tests clear it before comparing.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    std::string label = "r";
    int counter = 0;
    eng::Ref<eng::SceneObject> other;
    bool throwInUpdate = false;
    int updates = 0;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("counter", counter);
        v.Field("other", other);
    }

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override {
        ++updates;
        // Only the first Update is written, which keeps journals short over many frames. Counting
        // comes before the throw, so failing updates count too.
        if (updates == 1) Journal().push_back(label + ".Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

}  // namespace test
