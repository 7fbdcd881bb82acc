#pragma once
// Draws each frame into the current GL context: the 3D scene through the main camera, then
// the UI on top. Only a windowed run creates it; headless runs draw nothing.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshDrawList.h"

namespace eng {

class CanvasPass;
class DebugLinePass;
class Font;
class MeshPass;
class UiPass;

class Renderer : public System {
public:
    // Needs a current OpenGL 3.3 context; throws std::runtime_error when the shaders fail.
    // A missing UI font is logged and leaves text undrawn.
    Renderer();
    ~Renderer() override;

    void OnDraw() override;
    // Shapes drawn in the last frame.
    size_t LastShapeCount() const { return mLastShapes; }
    Font* UiFont() { return mFont; }
    UiPass& Ui() { return *mUiPass; }
    // Debug line segments drawn in the last frame (none while DebugDraw is off).
    size_t LastDebugSegmentCount() const { return mLastDebugSegments; }
    // UI widgets drawn in the last frame.
    size_t LastWidgetCount() const;

private:
    MeshDrawList mMeshes;
    std::unique_ptr<MeshPass> mMeshPass;
    std::unique_ptr<DebugLinePass> mDebugLines;
    std::unique_ptr<UiPass> mUiPass;
    Font* mFont;  // the shared UI font
    std::unique_ptr<CanvasPass> mCanvasPass;
    size_t mLastShapes = 0;
    size_t mLastDebugSegments = 0;
    std::optional<std::chrono::steady_clock::time_point> mLastDraw;
};

}  // namespace eng
