#include "engine/render/Renderer.h"
#include "engine/base/FirstShown.h"

#include <epoxy/gl.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugLinePass.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/DebugPanel.h"
#include "engine/render/Font.h"
#include "engine/render/MeshPass.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShapeSources.h"
#include "engine/render/UiFont.h"
#include "engine/render/UiPass.h"

namespace eng {

namespace {
constexpr glm::vec3 kBarColour{0.06f, 0.08f, 0.11f};
}  // namespace

Renderer::Renderer()
    : mMeshPass(std::make_unique<MeshPass>()), mUiPass(std::make_unique<UiPass>()), mFont(UiFont::Shared()) {
    mCanvasPass = std::make_unique<CanvasPass>(*mUiPass, mFont);
}

// Defined here, where the passes are complete types; the header only declares them, and unique_ptr
// cannot delete an incomplete type.
Renderer::~Renderer() = default;

size_t Renderer::LastWidgetCount() const {
    return mCanvasPass->LastWidgetCount();
}

void Renderer::OnDraw() {
    // What this frame draws is the state now: the end-of-frame pass may change it before the
    // frame is presented.
    FirstShown::OnDrawing();
    // The time from one drawn frame to the next: everything the frame cost, drawing included.
    const auto now = std::chrono::steady_clock::now();
    if (mLastDraw) DebugOverlay::RecordFrameTime(std::chrono::duration<float, std::milli>(now - *mLastDraw).count());
    mLastDraw = now;
    const bool debug = DebugDraw::Enabled();
    std::vector<std::string> debugLines;
    if (debug) {
        // Before the line pass: the sources submit shapes of their own.
        SubmitColliderShapes();
        debugLines = DebugOverlay::Collect();
        debugLines.push_back("shapes " + std::to_string(mMeshPass->LastDrawnCount()) + " drawn of " +
                             std::to_string(mLastShapes) + " (the rest outside the view)");
    }

    const bool bars = Screen::SurfaceWidth() != Screen::Width() || Screen::SurfaceHeight() != Screen::Height();
    if (bars) {
        // Plain bars around the game area in a window of another shape.
        glViewport(0, 0, Screen::SurfaceWidth(), Screen::SurfaceHeight());
        glClearColor(kBarColour.r, kBarColour.g, kBarColour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(Screen::OriginX(), Screen::OriginY(), Screen::Width(), Screen::Height());
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(Screen::OriginX(), Screen::OriginY(), Screen::Width(), Screen::Height());
    const Camera* camera = Camera::Main();
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The UI is laid out first: when it paints the whole screen opaque (a full-screen panel,
    // the loading curtain) the scene under it is not drawn at all.
    if (mFont) mFont->BeginFrame();
    mUiPass->Begin(Screen::Width(), Screen::Height());
    mCanvasPass->Draw();
    if (debug && mFont) DrawDebugPanel(*mUiPass, *mFont, debugLines, DebugOverlay::FrameTimes());

    mMeshes.Clear();
    const bool sceneShows = camera && !mUiPass->CoversScreen();
    if (sceneShows) {
        CollectMeshRenderers(mMeshes);
        CollectParticles(mMeshes);
        ShapeSources::CollectAll(mMeshes);
        const SceneView view = ViewFrom(*camera);
        mMeshPass->Draw(mMeshes, view, CurrentLighting());
        if (debug) {
            // Its shaders are compiled the first time debug drawing is on: the driver keeps
            // every program's compiled code, and most runs never draw a debug line.
            if (!mDebugLines) mDebugLines = std::make_unique<DebugLinePass>();
            mDebugLines->Draw(DebugDraw::Pending(), view.projection * view.view);
        }
    }
    mLastShapes = mMeshes.Count();
    mLastDebugSegments = sceneShows && debug ? mDebugLines->LastSegmentCount() : 0;

    mUiPass->End();
    if (bars) glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng
