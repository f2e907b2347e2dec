#pragma once

#include "engine/core/LayerMask.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneLighting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class SceneManager;
struct UiDrawList;
class ParticleRenderer;

// Counted while a frame is submitted.
struct RenderStats
{
    int DrawCalls = 0; // every glDraw* of the frame, shadow pass and interface included
    int SceneBatches = 0;
    int Instances = 0;
    int Particles = 0;
    int UiBatches = 0;
    int TargetPasses = 0; // cameras drawn into their own render targets
    // Where RenderScene's CPU time went: finding what to draw and posing it, filling the instance
    // and particle records, and the time inside GL calls (with a software driver this includes
    // its vertex work).
    double GatherMicros = 0.0;
    double BuildMicros = 0.0;
    double SubmitMicros = 0.0;
};

// Draws the game with OpenGL 3.3 core (shaders within what GLES 3.0 accepts): the 3D scene as
// instanced batches under one directional light (with an optional shadow map), trilight or flat
// ambient and linear fog; the animated water; CPU particles; then the interface on top. After the
// main view, every camera that is on and has a render target is drawn into that target from its
// own pose and lens, with its own layers, under the scene's light (no shadows, water, particles
// or sky; fog only when the camera asks). Needs the window's context current for its whole life.
class Renderer
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the shared buffers. False with LastError() when the context
    // cannot run them.
    bool Initialize();
    const std::string& LastError() const { return m_LastError; }

    // Starts a frame of i_Width × i_Height drawable pixels: viewport and clear.
    void BeginFrame(int i_Width, int i_Height);
    // The scene through the main camera (the Camera tagged "MainCamera", else the first one; never
    // one with a render target) and its culling mask, posed by its CameraBrain's output when it
    // has one; then the target cameras. i_Seconds moves the water and particles: visual time only,
    // the game never sees it.
    void RenderScene(SceneManager& i_Scenes, float i_Seconds);
    // The same from a given view and layers (tests, benchmarks).
    void RenderScene(SceneManager& i_Scenes, const CameraView& i_View, float i_Seconds,
                     LayerMask i_Layers = k_EveryLayer);
    // The interface, in list order, straight-alpha blended, no depth test, scissored batches.
    void DrawUi(const UiDrawList& i_List);

    const RenderStats& Stats() const { return m_Stats; }
    const RenderQueue& Queue() const { return m_Queue; }
    // The first GL error raised since the last call, 0 for none; clears the error flags.
    std::uint32_t TakeGlError();

    // The frame drawn so far, RGBA8, rows top to bottom.
    std::vector<std::uint8_t> ReadPixels() const;
    int FrameWidth() const { return m_Width; }
    int FrameHeight() const { return m_Height; }

    // Shadows from the light when it asks for them; off for speed when false.
    void SetShadowsAllowed(bool i_Allowed) { m_ShadowsAllowed = i_Allowed; }

private:
    struct Gpu;
    void RenderTargets(SceneManager& i_Scenes, const SceneLighting& i_Lighting);

    std::unique_ptr<Gpu> m_Gpu;
    std::unique_ptr<ParticleRenderer> m_Particles;
    RenderQueue m_Queue;
    RenderQueue m_TargetQueue; // one camera's target at a time, its storage kept like m_Queue's
    RenderStats m_Stats;
    std::string m_LastError;
    int m_Width = 0;
    int m_Height = 0;
    float m_LastSeconds = -1.0f;
    bool m_ShadowsAllowed = true;
};

// Writes RGBA8 rows (top to bottom) as a PNG. False with o_Error naming the file on failure.
bool WritePng(const std::string& i_Path, int i_Width, int i_Height, const std::vector<std::uint8_t>& i_Rgba,
              std::string* o_Error);
} // namespace Engine
