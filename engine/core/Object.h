#pragma once
// Base of everything the engine owns and hands out weak references to.
#include <memory>
#include <string>

namespace eng {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int InstanceId() const { return mInstanceId; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // True once the engine has carried out the destruction; references then read as absent.
    bool IsDestroyed() const { return mDestroyed; }
    // True from the call to Destroy until the end of the frame, when the destruction happens.
    bool IsPendingDestroy() const { return mPendingDestroy; }

protected:
    friend class Engine;
    friend class SceneObject;
    std::string mName;
    bool mDestroyed = false;
    bool mPendingDestroy = false;

private:
    int mInstanceId;
};

}  // namespace eng
