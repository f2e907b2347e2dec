/*
 * Draws a frame with OpenGL in a fixed order: shadow map, sky, solid batches, water, particles,
 * cameras that have a texture of their own, and last the interface. Initialize must succeed first;
 * the GL objects live in Gpu, which uploads meshes and makes render targets on first use.
 * BeginFrame clears the window and the counters, RenderScene gathers a queue and runs the 3D
 * passes, and DrawUi lays the interface on top. The instance buffer and FirstInstance describe the
 * last uploaded queue only, so UploadInstances must run before DrawBatches with the same queue.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/internal/GlApi.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <unordered_map>

namespace Engine
{
namespace
{
// Texels per side. The map spans 44 world units (twice k_ShadowHalfExtent), so one texel covers 44
// / 2048, about 0.021 units; widening the extent without raising this makes shadows coarser.
constexpr int k_ShadowMapSize = 2048;
// Half the side of the square the shadow map covers around the point the camera looks at.
constexpr float k_ShadowHalfExtent = 22.0f;
// Clip distances of the main view only; a camera that draws into a texture brings its own.
constexpr float k_NearClip = 0.3f;
constexpr float k_FarClip = 400.0f;

// Returns the shader's name, or 0 with the driver's log in o_Error. GL reads the parts as one
// source text in the order given, which lets several programs share the same blocks.
GLuint Compile(GLenum i_Stage, std::initializer_list<const char*> i_Parts, std::string& o_Error)
{
    std::vector<const char*> parts(i_Parts);
    const GLuint shader = glCreateShader(i_Stage);
    // Null lengths tell GL that each part ends at its terminating zero.
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        // Zero-filled and fixed in size: a longer log is cut to 2047 characters and still ends in
        // a zero.
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        o_Error = std::string("shader compile failed: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns a linked program, or 0 with o_Error set by the stage that failed. Each failure path
// deletes what was made before it, so the caller has nothing to release.
GLuint Link(std::initializer_list<const char*> i_Vertex, std::initializer_list<const char*> i_Fragment,
            std::string& o_Error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, i_Vertex, o_Error);
    if (!vertex)
        return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, i_Fragment, o_Error);
    if (!fragment)
    {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        o_Error = std::string("shader link failed: ") + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// is_transparent, paired with std::equal_to<>, lets the map search by string_view without building
// a std::string for each lookup.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view i_Name) const { return std::hash<std::string_view>{}(i_Name); }
};

// A linked program with its uniform locations looked up once by name; later lookups allocate
// nothing.
struct Program
{
    GLuint Id = 0;
    // Mutable because lookups fill it through a const Program. Id must be set before the first
    // lookup: the cached answer is never asked for again.
    mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> Locations;

    GLint operator[](std::string_view i_Name) const
    {
        auto it = Locations.find(i_Name);
        // A name the program does not use gives -1, which is cached like any other. GL ignores a
        // uniform set at -1, so SetLighting can serve programs that use different subsets of its
        // names.
        if (it == Locations.end())
            it = Locations.emplace(std::string(i_Name), glGetUniformLocation(Id, std::string(i_Name).c_str()))
                     .first;
        return it->second;
    }
};

// The GL copy of a Mesh. The vertex array remembers the attribute layout and the index buffer, so
// a draw needs only Vao and IndexCount.
struct GpuMesh
{
    GLuint Vao = 0;
    GLuint Vertices = 0;
    GLuint Indices = 0;
    GLsizei IndexCount = 0;
};

// An uploaded interface picture. Id 0 means that nothing has been uploaded yet; Version is that of
// the pixels last sent.
struct GpuTexture
{
    GLuint Id = 0;
    std::uint32_t Version = 0;
};

// A render target's framebuffer: a colour texture the interface samples and a depth buffer.
struct GpuTarget
{
    std::weak_ptr<const RenderTexture> Source; // its storage goes once this expires
    std::uint32_t Id = 0;
    int Width = 0;
    int Height = 0;
    GLuint Framebuffer = 0;
    GLuint Color = 0;
    GLuint Depth = 0;

    // GL skips the name 0, so a second call does nothing. The zeroed Framebuffer is also the mark
    // by which TargetFor finds the entries to erase.
    void Release()
    {
        glDeleteFramebuffers(1, &Framebuffer);
        glDeleteTextures(1, &Color);
        glDeleteRenderbuffers(1, &Depth);
        Framebuffer = Color = Depth = 0;
    }
};
} // namespace

// Owns every GL object of the renderer. Its destructor calls GL, so the context that made them
// must still be current when it runs.
struct Renderer::Gpu
{
    Program Lit, Depth, Water, Sky, Particles, Ui;
    // Keyed by address and filled by Upload. A std::map keeps its nodes in place, so a returned
    // GpuMesh reference stays valid while other meshes are added.
    std::map<const Mesh*, GpuMesh> Meshes;
    GLuint InstanceBuffer = 0;
    GLsizeiptr InstanceCapacity = 0;   // bytes
    // Parallel to Batches() of the queue last given to UploadInstances: entry i is the index of
    // batch i's first matrix in the instance buffer.
    std::vector<size_t> FirstInstance; // per batch of the frame
    GLuint EmptyVao = 0;
    GLuint ShadowFramebuffer = 0;
    GLuint ShadowTexture = 0;
    GLuint ParticleVao = 0, ParticleCorners = 0, ParticleInstances = 0;
    std::vector<float> ParticleData;
    GLuint UiVao = 0, UiVertices = 0, UiIndices = 0;
    GLuint WhiteTexture = 0;
    std::unordered_map<std::uint32_t, GpuTexture> UiTextures;
    std::vector<GpuTarget> Targets;
    // The main view found by the last search, kept so that RenderScene need not look through the
    // scenes every frame.
    Handle<Camera> MainCamera;
    bool WarnedMissing = false;

    // What the lit shaders need besides the batches.
    struct Lighting
    {
        // Borrowed pointers: both objects must live until the SetLighting call that reads them
        // returns.
        const SceneLighting* Scene;
        const CameraView* View;
        // Left as the identity when Shadows is false.
        glm::mat4 LightViewProjection;
        bool Shadows;
        bool Fog;
    };

    // Also runs on a partly built Gpu when Initialize fails; names that were never made are still
    // 0, and the delete calls skip those.
    ~Gpu()
    {
        for (GpuTarget& target : Targets)
            target.Release();
        for (auto& [mesh, gpu] : Meshes)
        {
            glDeleteVertexArrays(1, &gpu.Vao);
            glDeleteBuffers(1, &gpu.Vertices);
            glDeleteBuffers(1, &gpu.Indices);
        }
        for (auto& [id, texture] : UiTextures)
            glDeleteTextures(1, &texture.Id);
        const GLuint buffers[] = {InstanceBuffer, ParticleCorners, ParticleInstances, UiVertices, UiIndices};
        glDeleteBuffers(5, buffers);
        const GLuint arrays[] = {EmptyVao, ParticleVao, UiVao};
        glDeleteVertexArrays(3, arrays);
        const GLuint textures[] = {ShadowTexture, WhiteTexture};
        glDeleteTextures(2, textures);
        glDeleteFramebuffers(1, &ShadowFramebuffer);
        for (const Program* program : {&Lit, &Depth, &Water, &Sky, &Particles, &Ui})
            glDeleteProgram(program->Id);
    }

    // Returns the GL copy of a mesh, made on first sight. The data is copied once, so later
    // changes to the Mesh's vertices or indices do not reach the GPU.
    const GpuMesh& Upload(const Mesh& i_Mesh)
    {
        auto it = Meshes.find(&i_Mesh);
        if (it != Meshes.end())
            return it->second;
        GpuMesh gpu;
        glGenVertexArrays(1, &gpu.Vao);
        // From here until the unbind, attribute settings and the index buffer binding are recorded
        // in this vertex array.
        glBindVertexArray(gpu.Vao);
        glGenBuffers(1, &gpu.Vertices);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(i_Mesh.Vertices.size() * sizeof(MeshVertex)),
                     i_Mesh.Vertices.data(), GL_STATIC_DRAW);
        // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the
        // call, so the per-vertex attributes 0, 1 and 6 must be set before InstanceBuffer is bound
        // below.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
        glGenBuffers(1, &gpu.Indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(i_Mesh.Indices.size() * sizeof(std::uint32_t)),
                     i_Mesh.Indices.data(), GL_STATIC_DRAW);
        gpu.IndexCount = static_cast<GLsizei>(i_Mesh.Indices.size());
        // The per-instance model matrix: four columns from the shared instance buffer; the
        // offset is set per batch (GLES 3.0 has no base instance).
        glEnableVertexAttribArray(6);
        // Two floats per vertex. It takes number 6 because the matrix columns occupy 2 to 5, and
        // with no divisor it advances per vertex, as 0 and 1 do.
        glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, Rounded)));
        // Pointed at the instance buffer from the start: WebGL refuses any draw of the mesh, one
        // without instances too (the water), while an enabled attribute names no buffer.
        glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
        for (GLuint column = 0; column < 4; ++column)
        {
            // A mat4 attribute takes four slots of one vec4 each, at byte offsets 0, 16, 32 and
            // 48. Divisor 1 advances them once per instance rather than once per vertex.
            glEnableVertexAttribArray(2 + column);
            glVertexAttribDivisor(2 + column, 1);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
        }
        // Unbound so that a later index buffer binding does not replace the one stored in this
        // vertex array.
        glBindVertexArray(0);
        return Meshes.emplace(&i_Mesh, gpu).first->second;
    }

    // The framebuffer of a render target, made on first sight (cleared to transparent, so an
    // interface showing it before its camera drew shows nothing) and again when resized.
    const GpuTarget& TargetFor(const RenderTexture& i_Texture)
    {
        // The returned reference points into Targets and holds until the next call, which may add
        // or erase entries and so move them.
        GpuTarget* target = nullptr;
        for (GpuTarget& known : Targets)
            if (known.Id == i_Texture.Id())
                target = &known;
        // Same id and same size: nothing is touched, and the picture drawn earlier stays.
        if (target && target->Width == i_Texture.Width() && target->Height == i_Texture.Height())
            return *target;
        if (!target)
        {
            // Only now, when one is made, do the targets of descriptions gone since make room.
            for (GpuTarget& known : Targets)
                if (known.Source.expired())
                    known.Release();
            // Release zeroed the framebuffer name of the expired entries, and live ones have a
            // nonzero name. The erase moves elements, which is harmless here because target is
            // still null.
            std::erase_if(Targets, [](const GpuTarget& i_Known) { return i_Known.Framebuffer == 0; });
            target = &Targets.emplace_back();
            target->Id = i_Texture.Id();
            // The weak reference does not keep the description alive. One that no shared_ptr owns
            // gives an empty reference, which counts as expired the next time a target is made.
            target->Source = i_Texture.weak_from_this();
            glGenFramebuffers(1, &target->Framebuffer);
            glGenTextures(1, &target->Color);
            glGenRenderbuffers(1, &target->Depth);
        }
        // New and resized targets both come through here. A resize keeps the GL names and replaces
        // only their storage, so its old picture is lost.
        target->Width = i_Texture.Width();
        target->Height = i_Texture.Height();
        glBindTexture(GL_TEXTURE_2D, target->Color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->Width, target->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter wants mipmaps, and a texture without them cannot be
        // sampled; linear filtering needs only the one level made here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, target->Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->Width, target->Height);
        glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->Color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->Depth);
        // Only warned about: the entry stays, so the same size is not tried again on every frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            spdlog::warn("renderer: a {}x{} render target is incomplete on this context", target->Width,
                         target->Height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Leaves the window's framebuffer bound whenever a target was made or resized, so callers
        // bind the target's own framebuffer after this call.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return *target;
    }

    // The GL texture an interface batch names: an uploaded picture, a render target, or white.
    GLuint TextureFor(std::uint32_t i_Id) const
    {
        // Looks up without creating anything, so pictures and targets must be in place beforehand.
        // Pictures are searched first and win if a target has the same id; an unknown id falls
        // back to white.
        if (i_Id == 0)
            return WhiteTexture;
        if (const auto it = UiTextures.find(i_Id); it != UiTextures.end())
            return it->second.Id;
        for (const GpuTarget& target : Targets)
            if (target.Id == i_Id)
                return target.Color;
        return WhiteTexture;
    }

    // Every batch's instances go to one buffer, each batch at its own offset. Orphaned and
    // refilled each pass; it only grows, so a steady scene keeps its storage. The instance count.
    size_t UploadInstances(const RenderQueue& i_Queue)
    {
        // For batches of 3, 5 and 2 instances this becomes 0, 3, 8 and the count 10, which takes
        // 640 bytes at 64 bytes a matrix.
        FirstInstance.clear();
        size_t count = 0;
        for (const RenderBatch* batch : i_Queue.Batches())
        {
            FirstInstance.push_back(count);
            count += batch->Instances.size();
        }
        glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
        const auto bytes = static_cast<GLsizeiptr>(count * sizeof(glm::mat4));
        InstanceCapacity = std::max(InstanceCapacity, bytes);
        // Null data asks for fresh storage of the full capacity, so the driver need not wait for
        // earlier draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, InstanceCapacity, nullptr, GL_STREAM_DRAW);
        for (size_t i = 0; i < i_Queue.Batches().size(); ++i)
        {
            const std::vector<glm::mat4>& instances = i_Queue.Batches()[i]->Instances;
            // The third batch of that example starts at byte 8 * 64 = 512.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(FirstInstance[i] * sizeof(glm::mat4)),
                            static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)), instances.data());
        }
        return count;
    }

    // One instanced draw per batch (only the shadow casters without material); the draw calls made.
    int DrawBatches(const RenderQueue& i_Queue, const Program& i_Program, bool i_WithMaterial)
    {
        int draws = 0;
        for (size_t i = 0; i < i_Queue.Batches().size(); ++i)
        {
            // Skipped batches still advance i, which keeps it in step with FirstInstance; the
            // buffer holds the matrices of batches that cast no shadow too.
            const RenderBatch& batch = *i_Queue.Batches()[i];
            if (!i_WithMaterial && !batch.CastsShadow)
                continue;
            // Comes before the bindings below, since a first upload changes both the vertex array
            // and the array buffer.
            const GpuMesh& mesh = Upload(*batch.MeshData);
            glBindVertexArray(mesh.Vao);
            // The pointer calls below take their buffer from this binding. They must be repeated
            // for each batch because batches with different materials can share one mesh, and so
            // one vertex array, but start at different offsets.
            glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
            // For a batch whose first instance is 8 the base is 512 bytes, and its third column is
            // read from 512 + 32 = 544.
            const size_t base = FirstInstance[i] * sizeof(glm::mat4);
            for (GLuint column = 0; column < 4; ++column)
                glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                      reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
            if (i_WithMaterial)
            {
                const Color color = batch.MaterialData->MainColor();
                glUniform4f(i_Program["u_Color"], color.r, color.g, color.b, color.a);
                glUniform1f(i_Program["u_Desaturate"], batch.MaterialData->GetFloat("_Desaturate", 0.0f));
            }
            glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.Instances.size()));
            ++draws;
        }
        return draws;
    }

    // Sets uniforms on the program in use, so glUseProgram with i_Program must come first;
    // otherwise the locations of one program would be applied to another.
    void SetLighting(const Program& i_Program, const Lighting& i_Lighting) const
    {
        const SceneLighting& lighting = *i_Lighting.Scene;
        const glm::mat4 viewProjection = i_Lighting.View->ViewProjection();
        // GL_FALSE means no transposing: glm already stores matrices by column, as GL expects.
        glUniformMatrix4fv(i_Program["u_ViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(i_Program["u_LightViewProjection"], 1, GL_FALSE,
                           glm::value_ptr(i_Lighting.LightViewProjection));
        glUniform3fv(i_Program["u_LightDirection"], 1, glm::value_ptr(lighting.LightDirection));
        glUniform3fv(i_Program["u_LightColor"], 1, glm::value_ptr(lighting.LightColor));
        glUniform3fv(i_Program["u_AmbientSky"], 1, glm::value_ptr(lighting.AmbientSky));
        glUniform3fv(i_Program["u_AmbientEquator"], 1, glm::value_ptr(lighting.AmbientEquator));
        glUniform3fv(i_Program["u_AmbientGround"], 1, glm::value_ptr(lighting.AmbientGround));
        glUniform1i(i_Program["u_Fog"], i_Lighting.Fog ? 1 : 0);
        glUniform3fv(i_Program["u_FogColor"], 1, glm::value_ptr(lighting.FogColor));
        glUniform2f(i_Program["u_FogRange"], lighting.FogStart, lighting.FogEnd);
        glUniform3fv(i_Program["u_Eye"], 1, glm::value_ptr(i_Lighting.View->Eye));
        glUniform1i(i_Program["u_Shadows"], i_Lighting.Shadows ? 1 : 0);
        // Texture unit 0, where RenderScene binds the shadow map before the lit passes.
        glUniform1i(i_Program["u_ShadowMap"], 0);
        // The size of one shadow texel in texture coordinates, the step from one sample to its
        // neighbour.
        glUniform2f(i_Program["u_ShadowTexel"], 1.0f / k_ShadowMapSize, 1.0f / k_ShadowMapSize);
    }

    // Solid parts: outward faces wind clockwise on screen in the left-handed world.
    static void BeginSolids()
    {
        // Sets the whole depth and culling state instead of relying on what came before: the sky
        // turns the depth test off and the shadow pass turns culling off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    }
};

Renderer::Renderer() = default;

// Defined here, where Gpu is a complete type; the owning pointer could not delete it from the
// header.
Renderer::~Renderer() = default;

// Builds everything in a local Gpu and returns false with m_LastError set on failure. Needs a
// current GL context.
bool Renderer::Initialize()
{
    m_LastError.clear();
    if (!Gl::HasRequiredVersion())
    {
        m_LastError = "the OpenGL context is older than 3.3";
        return false;
    }
    auto gpu = std::make_unique<Gpu>();
    // Goes first in every source because GLSL accepts a #version line only before any other code.
    const char* version = Shaders::k_Version;
    const char* lighting = Shaders::k_LightingFunctions;
    std::string error;
    // Each link is tried only if the one before it worked, so error keeps the log of the first
    // failure and a zero Ui.Id at the end stands for a failure anywhere in the chain.
    gpu->Lit.Id = Link({version, Shaders::k_LitVertex}, {version, lighting, Shaders::k_LitFragment}, error);
    if (gpu->Lit.Id)
        gpu->Depth.Id = Link({version, Shaders::k_DepthVertex}, {version, Shaders::k_DepthFragment}, error);
    if (gpu->Depth.Id)
        gpu->Water.Id =
            Link({version, Shaders::k_WaterVertex}, {version, lighting, Shaders::k_WaterFragment}, error);
    if (gpu->Water.Id)
        gpu->Sky.Id = Link({version, Shaders::k_SkyVertex}, {version, Shaders::k_SkyFragment}, error);
    if (gpu->Sky.Id)
        gpu->Particles.Id =
            Link({version, Shaders::k_ParticleVertex}, {version, Shaders::k_ParticleFragment}, error);
    if (gpu->Particles.Id)
        gpu->Ui.Id = Link({version, Shaders::k_UiVertex}, {version, Shaders::k_UiFragment}, error);
    if (!gpu->Ui.Id)
    {
        m_LastError = error;
        return false;
    }

    // Must exist before the first Upload, which points the matrix attributes of every mesh at it.
    glGenBuffers(1, &gpu->InstanceBuffer);
    glGenVertexArrays(1, &gpu->EmptyVao);

    // The shadow map: depth compared in the sampler.
    glGenTextures(1, &gpu->ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, gpu->ShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, k_ShadowMapSize, k_ShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, not the
    // depth itself. With the linear filter set above, neighbouring results can be blended, which
    // softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &gpu->ShadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->ShadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu->ShadowTexture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off; desktop GL
    // may otherwise call the framebuffer incomplete. glDrawBuffers is the form that GLES has as
    // well.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool shadowsReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadowsReady)
    {
        spdlog::warn("renderer: no shadow map on this context; drawing without shadows");
        // Not an error: RenderScene tests this flag and leaves the shadow pass out.
        m_ShadowsAllowed = false;
    }

    // Particles: a unit quad's corners, then one instance record each.
    glGenVertexArrays(1, &gpu->ParticleVao);
    glBindVertexArray(gpu->ParticleVao);
    // Two triangles, six corners, centred on the origin so that size and spin act around the
    // particle's position.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &gpu->ParticleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->ParticleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Stride 0 means tightly packed pairs. This attribute has no divisor, so every particle runs
    // through all six corners.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &gpu->ParticleInstances);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->ParticleInstances);
    // Ten floats, 40 bytes: position and size at 0, tint at 16, spin and shape at 32. RenderScene
    // fills ParticleData in this very order, so the two must change together.
    constexpr GLsizei k_ParticleStride = 10 * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, k_ParticleStride, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, k_ParticleStride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, k_ParticleStride,
                          reinterpret_cast<const void*>(8 * sizeof(float)));
    glVertexAttribDivisor(3, 1);

    // The interface.
    glGenVertexArrays(1, &gpu->UiVao);
    glBindVertexArray(gpu->UiVao);
    glGenBuffers(1, &gpu->UiVertices);
    // Bound before the attributes are described, so that they refer to this buffer. DrawUi later
    // replaces its contents under the same name, which leaves the layout valid.
    glBindBuffer(GL_ARRAY_BUFFER, gpu->UiVertices);
    using UiVertex = UiDrawList::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, Tint)));
    glGenBuffers(1, &gpu->UiIndices);
    // Bound while UiVao is, so the vertex array remembers it as its index source.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->UiIndices);
    glBindVertexArray(0);

    glGenTextures(1, &gpu->WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, gpu->WhiteTexture);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A single white texel, which TextureFor gives to batches without a picture so that they can
    // use the same shader as those with one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Handed over before the error check, which drops it again if setup raised an error;
    // RenderScene and DrawUi do nothing while m_Gpu is null.
    m_Gpu = std::move(gpu);
    m_Particles = std::make_unique<ParticleRenderer>();
    if (const std::uint32_t glError = TakeGlError(); glError != 0)
    {
        m_LastError = "OpenGL error " + std::to_string(glError) + " while setting up the renderer";
        m_Gpu.reset();
        return false;
    }
    return true;
}

// Returns the first pending error, or 0. GL can hold several flags and glGetError clears one at a
// time, so the loop drains them all and none is left for the next call to report.
std::uint32_t Renderer::TakeGlError()
{
    std::uint32_t first = 0;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (first == 0)
            first = error;
    return first;
}

void Renderer::BeginFrame(int i_Width, int i_Height)
{
    // At least 1 by 1, as a minimised window can report zero; RenderScene divides by the height
    // for its aspect ratio.
    m_Width = std::max(i_Width, 1);
    m_Height = std::max(i_Height, 1);
    // Draw calls from the scene, the targets and the interface add up in here until the next
    // BeginFrame.
    m_Stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_Width, m_Height);
    // glClear obeys the scissor rectangle and the depth mask, so both must be opened up or part of
    // the old frame would remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws from the main camera, or from a default pose with every layer when there is none. The kept
// camera is used while it stays on and has no target texture, so a tagged camera switched on later
// does not displace it.
void Renderer::RenderScene(SceneManager& i_Scenes, float i_Seconds)
{
    Camera* camera = m_Gpu ? m_Gpu->MainCamera.Get() : nullptr;
    if (m_Gpu && (!camera || !camera->IsActiveAndEnabled() || camera->TargetTexture()))
    {
        std::vector<Camera*> cameras;
        i_Scenes.FindObjectsOfType(cameras);
        // The first usable camera is taken, and any usable one tagged MainCamera then replaces it.
        // From an untagged A and tagged B and C, in that order, C is chosen.
        camera = nullptr;
        // Only a camera that is on: holding a switched-off one would search again every frame.
        // One drawing into a texture of its own is never the main view.
        for (Camera* candidate : cameras)
            if (candidate->IsActiveAndEnabled() && !candidate->TargetTexture() &&
                (!camera || candidate->GetGameObject().Tag() == "MainCamera"))
                camera = candidate;
        m_Gpu->MainCamera = camera;
    }
    CameraPose pose;
    if (camera)
    {
        // The brain has already written its output pose (and lens) into the camera's transform.
        pose.Position = camera->GetTransform().Position();
        pose.Rotation = camera->GetTransform().Rotation();
        pose.FieldOfView = camera->FieldOfView();
    }
    const float aspect = static_cast<float>(m_Width) / static_cast<float>(m_Height);
    RenderScene(i_Scenes, CameraView::FromPose(pose, aspect, k_NearClip, k_FarClip), i_Seconds,
                camera ? camera->CullingMask() : k_EveryLayer);
}

// Runs the 3D passes for a given view. The order matters: each pass relies on depth contents or GL
// state left by earlier ones.
void Renderer::RenderScene(SceneManager& i_Scenes, const CameraView& i_View, float i_Seconds, LayerMask i_Layers)
{
    if (!m_Gpu)
        return;
    Gpu& gpu = *m_Gpu;
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::time_point i_From, Clock::time_point i_To)
    { return std::chrono::duration<double, std::micro>(i_To - i_From).count(); };
    const Clock::time_point gatherStart = Clock::now();
    // The time step for the particles. A negative m_LastSeconds gives no step, a clock that runs
    // backwards gives 0, and a stall of 2 seconds advances them by 0.25 only.
    const float delta = m_LastSeconds < 0.0f ? 0.0f : std::clamp(i_Seconds - m_LastSeconds, 0.0f, 0.25f);
    m_LastSeconds = i_Seconds;

    m_Queue.Collect(i_Scenes, i_Layers);
    if (m_Queue.MissingMeshes() > 0 && !gpu.WarnedMissing)
    {
        spdlog::warn("renderer: {} parts name a mesh the renderer does not know; they are not drawn",
                     m_Queue.MissingMeshes());
        gpu.WarnedMissing = true;
    }
    m_Particles->Update(i_Scenes, delta);

    // The registry spans every scene manager of the process, hence the IsDrawnBy test. It is
    // unordered, so with several directional lights either may be found first; with none, sun
    // stays null.
    const Light* sun = nullptr;
    for (const Light* light : RenderRegistry::Default().Lights.Items())
        if (light->Type() == eLightType::Directional && IsDrawnBy(i_Scenes, *light))
        {
            sun = light;
            break;
        }
    const RenderSettings& settings = RenderSettings::Current();
    const SceneLighting lighting = SceneLighting::From(settings, sun);
    // Both the scene's lighting and the context's ability decide.
    const bool shadows = lighting.Shadows && m_ShadowsAllowed;
    const Clock::time_point buildStart = Clock::now();

    // The particles' records: position and size, tint with the fade applied, spin and shape.
    const std::vector<Particle>& particles = m_Particles->Live();
    gpu.ParticleData.clear();
    for (const Particle& p : particles)
    {
        // The share of life left; a lifetime of zero or less counts as spent and gives alpha 0.
        const float fade = p.Lifetime > 0.0f ? std::clamp(1.0f - p.Age / p.Lifetime, 0.0f, 1.0f) : 0.0f;
        // Full tint until the last third of life, then a linear fade: at age 1.8 of 2 the share
        // left is 0.1 and alpha is scaled by 0.3.
        const float alpha = p.Tint.a * std::min(1.0f, fade * 3.0f);
        gpu.ParticleData.insert(gpu.ParticleData.end(),
                                {p.Position.x, p.Position.y, p.Position.z, p.Size, p.Tint.r, p.Tint.g,
                                 p.Tint.b, alpha, p.Spin, static_cast<float>(p.Shape)});
    }
    const Clock::time_point submitStart = Clock::now();

    // Done once, before the shadow pass: that pass and the lit pass read the same matrices at the
    // same offsets.
    const size_t instanceCount = gpu.UploadInstances(m_Queue);

    // Shadow pass: an orthographic view from the light over the ground the camera looks at.
    glm::mat4 lightViewProjection(1.0f);
    if (shadows)
    {
        // Looking level or upwards never meets the ground ahead, so the shadow area is centred 15
        // units in front of the eye.
        Vector3 focus = i_View.Eye + i_View.Forward * 15.0f;
        // Follows the view down to height 0. From eye height 10 with Forward.y at -0.5 that is 20
        // units along; at -0.1 it would be 100 and is held to 40. The threshold keeps the divisor
        // away from zero.
        if (i_View.Forward.y < -0.05f)
            focus = i_View.Eye + i_View.Forward * std::min(-i_View.Eye.y / i_View.Forward.y, 40.0f);
        focus.y = 0.0f;
        const Vector3 direction = lighting.LightDirection;
        // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light
        // uses the Z axis.
        const Vector3 up =
            std::abs(direction.y) > 0.95f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
        // The light's eye sits 60 units back along a unit direction. The depth range of 1 to 140
        // then reaches from 59 units on the light's side of the focus to 80 beyond it.
        const glm::mat4 lightView = glm::lookAtLH(focus - direction * 60.0f, focus, up);
        const glm::mat4 lightProjection = glm::orthoLH_NO(
            -k_ShadowHalfExtent, k_ShadowHalfExtent, -k_ShadowHalfExtent, k_ShadowHalfExtent, 1.0f, 140.0f);
        lightViewProjection = lightProjection * lightView;
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.ShadowFramebuffer);
        glViewport(0, 0, k_ShadowMapSize, k_ShadowMapSize);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Both sides of a surface write depth, so thin or open shapes cast a shadow whichever way
        // they face the light.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, so that a lit surface does not
        // shadow itself through rounding.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(gpu.Depth.Id);
        glUniformMatrix4fv(gpu.Depth["u_LightViewProjection"], 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        m_Stats.DrawCalls += gpu.DrawBatches(m_Queue, gpu.Depth, false);
        // Turned off again, or the depths of the main view would be shifted too.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_Width, m_Height);
    }

    const glm::mat4 viewProjection = i_View.ViewProjection();
    const Gpu::Lighting frameLighting{&lighting, &i_View, lightViewProjection, shadows, lighting.Fog};
    glActiveTexture(GL_TEXTURE0);
    // Bound again on each call, since target creation and the interface put other textures on unit
    // 0.
    glBindTexture(GL_TEXTURE_2D, gpu.ShadowTexture);

    // Sky behind everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(gpu.Sky.Id);
    // With fog on, the horizon takes the fog colour, so distant solids fade into the sky without a
    // visible edge.
    const Vector3 horizon = lighting.Fog ? lighting.FogColor : lighting.AmbientEquator;
    // A tenth of the way to white: a component of 0.5 becomes 0.55.
    glUniform3fv(gpu.Sky["u_Top"], 1, glm::value_ptr(glm::mix(lighting.AmbientSky, Vector3(1.0f), 0.1f)));
    glUniform3fv(gpu.Sky["u_Horizon"], 1, glm::value_ptr(horizon));
    // The sky takes no vertex data, so the shader has to place the three corners itself, but a
    // core profile still refuses to draw without a vertex array bound.
    glBindVertexArray(gpu.EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_Stats.DrawCalls;

    gpu.BeginSolids();
    glUseProgram(gpu.Lit.Id);
    gpu.SetLighting(gpu.Lit, frameLighting);
    m_Stats.DrawCalls += gpu.DrawBatches(m_Queue, gpu.Lit, true);
    m_Stats.SceneBatches = static_cast<int>(m_Queue.Batches().size());
    m_Stats.Instances = static_cast<int>(instanceCount);

    // Water: single-sided sheets seen from above.
    if (!m_Queue.Water().empty())
    {
        // Depth test and depth writes stay on from BeginSolids, so solids in front hide the water
        // and the water hides particles behind it.
        glDisable(GL_CULL_FACE);
        glUseProgram(gpu.Water.Id);
        gpu.SetLighting(gpu.Water, frameLighting);
        // Wrapped each hour to keep the fraction precise in a float: 3725 seconds is sent as 125.
        glUniform1f(gpu.Water["u_Time"], std::fmod(i_Seconds, 3600.0f));
        for (const RenderQueue::WaterSurface& water : m_Queue.Water())
        {
            const GpuMesh& mesh = gpu.Upload(*water.MeshData);
            glBindVertexArray(mesh.Vao);
            const Material& material = *water.MaterialData;
            const Color color = material.MainColor();
            // The matrix goes in as a uniform and not through the instance buffer, so each surface
            // is one plain draw.
            glUniformMatrix4fv(gpu.Water["u_Model"], 1, GL_FALSE, glm::value_ptr(water.Model));
            glUniform4f(gpu.Water["u_Color"], color.r, color.g, color.b, color.a);
            glUniform1f(gpu.Water["u_Glossiness"], material.GetFloat("_Glossiness", 0.5f));
            const Vector4 tiling = material.GetVector("_WaveTex_ST", Vector4(1.0f, 1.0f, 0.0f, 0.0f));
            glUniform4fv(gpu.Water["u_Tiling"], 1, glm::value_ptr(tiling));
            glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
            ++m_Stats.DrawCalls;
        }
    }

    // Particles last among the 3D parts: blended, tested against depth, not writing it.
    if (!particles.empty())
    {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.ParticleInstances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.ParticleData.size() * sizeof(float)),
                     gpu.ParticleData.data(), GL_STREAM_DRAW);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that coverage adds up: 0.5 over an empty 0 stores 0.5,
        // where the colour factors would store 0.25, and over an opaque 1 it stays 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(gpu.Particles.Id);
        glUniformMatrix4fv(gpu.Particles["u_ViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        // The first two columns of the inverse view matrix are the camera's right and up axes in
        // world space, along which each quad is spread to face the viewer.
        const glm::mat4 inverseView = glm::inverse(i_View.View);
        glUniform3fv(gpu.Particles["u_CameraRight"], 1, glm::value_ptr(Vector3(inverseView[0])));
        glUniform3fv(gpu.Particles["u_CameraUp"], 1, glm::value_ptr(Vector3(inverseView[1])));
        glBindVertexArray(gpu.ParticleVao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
        ++m_Stats.DrawCalls;
        // A depth mask left off would also stop a later glClear from clearing the depth buffer.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    m_Stats.Particles = static_cast<int>(particles.size());
    glBindVertexArray(0);

    // Comes after the main passes because it overwrites the shared instance buffer and
    // FirstInstance.
    RenderTargets(i_Scenes, lighting);
    const Clock::time_point end = Clock::now();
    // Processor time spent issuing the calls; the GPU may still be working on them when the clock
    // stops.
    m_Stats.GatherMicros = micros(gatherStart, buildStart);
    m_Stats.BuildMicros = micros(buildStart, submitStart);
    m_Stats.SubmitMicros = micros(submitStart, end);
}

// Draws each enabled camera that has a texture, with solid batches only: no sky, water or
// particles. The main view's lighting is reused.
void Renderer::RenderTargets(SceneManager& i_Scenes, const SceneLighting& i_Lighting)
{
    Gpu& gpu = *m_Gpu;
    bool drawn = false;
    for (const Camera* camera : Camera::Enabled())
    {
        const std::shared_ptr<RenderTexture>& texture = camera->TargetTexture();
        if (!texture || !IsDrawnBy(i_Scenes, *camera))
            continue;
        const GpuTarget& target = gpu.TargetFor(*texture);
        m_TargetQueue.Collect(i_Scenes, camera->CullingMask());
        // The returned count is dropped, so Stats.Instances keeps describing the main view.
        gpu.UploadInstances(m_TargetQueue);

        glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
        glViewport(0, 0, target.Width, target.Height);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const Color background = camera->BackgroundColor();
        // The camera's own alpha is used, so a transparent background lets the interface behind
        // the picture show through where nothing is drawn.
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        CameraPose pose;
        pose.Position = camera->GetTransform().Position();
        pose.Rotation = camera->GetTransform().Rotation();
        pose.FieldOfView = camera->FieldOfView();
        const CameraView view = CameraView::FromPose(pose, texture->Aspect(), camera->NearClip(), camera->FarClip());
        gpu.BeginSolids();
        glDisable(GL_BLEND);
        glUseProgram(gpu.Lit.Id);
        // Shadows are off because the map was fitted to the main view's focus; the identity only
        // fills the matrix slot. Fog needs both the scene's setting and the camera's consent.
        gpu.SetLighting(gpu.Lit, {&i_Lighting, &view, glm::mat4(1.0f), false, i_Lighting.Fog && camera->TargetFog()});
        m_Stats.DrawCalls += gpu.DrawBatches(m_TargetQueue, gpu.Lit, true);
        ++m_Stats.TargetPasses;
        drawn = true;
    }
    if (!drawn)
        return;
    // Gives the window's framebuffer and viewport back for the interface that follows.
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_Width, m_Height);
}

// Draws over whatever the window holds, so it belongs after RenderScene. An empty list returns
// before any GL state is touched.
void Renderer::DrawUi(const UiDrawList& i_List)
{
    if (!m_Gpu || i_List.Batches.empty() || i_List.Vertices.empty())
        return;
    Gpu& gpu = *m_Gpu;
    // Upload what changed: textures by id, again whenever their version moves.
    for (const UiTexture* texture : i_List.Textures)
    {
        // The byte count must match exactly, as GL reads width * height * 4 bytes from the
        // pointer: 256 by 256 needs 262144. Widening before the multiplication keeps large sizes
        // from overflowing an int.
        if (!texture || texture->Id == 0 || texture->Width <= 0 || texture->Height <= 0 ||
            texture->Rgba.size() !=
                static_cast<size_t>(texture->Width) * static_cast<size_t>(texture->Height) * 4u)
            continue;
        // Inserts an entry with Id 0 for a new picture, which the next tests read as not uploaded.
        GpuTexture& gpuTexture = gpu.UiTextures[texture->Id];
        if (gpuTexture.Id != 0 && gpuTexture.Version == texture->Version)
            continue;
        if (gpuTexture.Id == 0)
            glGenTextures(1, &gpuTexture.Id);
        glBindTexture(GL_TEXTURE_2D, gpuTexture.Id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width, texture->Height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpuTexture.Version = texture->Version;
    }
    // Targets are made or resized before the batches, because TextureFor can only find existing
    // ones.
    for (const RenderTexture* target : i_List.Targets)
        if (target)
            gpu.TargetFor(*target);

    // Bound before the index buffer, since that binding is stored in whichever vertex array is
    // current.
    glBindVertexArray(gpu.UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.UiVertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(i_List.Vertices.size() * sizeof(UiDrawList::Vertex)),
                 i_List.Vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.UiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(i_List.Indices.size() * sizeof(std::uint32_t)),
                 i_List.Indices.data(), GL_STREAM_DRAW);
    // Without a depth test the batches cover one another in list order, the later on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gpu.Ui.Id);
    glUniform2f(gpu.Ui["u_ViewportSize"], static_cast<float>(m_Width), static_cast<float>(m_Height));
    glUniform1i(gpu.Ui["u_Texture"], 0);
    glActiveTexture(GL_TEXTURE0);
    const size_t indexCount = i_List.Indices.size();
    // The range test subtracts instead of adding, so no sum can wrap: with 12 indices, a batch of
    // 6 starting at 9 is skipped because 6 > 12 - 9.
    for (const UiDrawList::Batch& batch : i_List.Batches)
    {
        // A batch reaching past the index list is the builder's fault; drawing it would read
        // beyond the buffer.
        if (batch.IndexCount == 0 || batch.FirstIndex > indexCount ||
            batch.IndexCount > indexCount - batch.FirstIndex)
            continue;
        glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(batch.TextureId));
        if (batch.Clip)
        {
            glEnable(GL_SCISSOR_TEST);
            const int x = static_cast<int>(std::floor(batch.ClipRect.x));
            const int y = static_cast<int>(std::floor(batch.ClipRect.y));
            // glScissor rejects a negative width or height, so such a size becomes an empty
            // rectangle.
            const int w = std::max(0, static_cast<int>(std::ceil(batch.ClipRect.z)));
            const int h = std::max(0, static_cast<int>(std::ceil(batch.ClipRect.w)));
            // Clip rectangles count from the top and GL from the bottom: in a window 600 high, y
            // 100 with height 50 starts at 600 - 150 = 450.
            glScissor(x, m_Height - (y + h), w, h);
        }
        else
        {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound the last argument is a byte offset into it: first index 30
        // means byte 120.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
        ++m_Stats.DrawCalls;
        ++m_Stats.UiBatches;
    }
    // Restores the state that later clears and draws expect.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Returns the window's pixels as RGBA rows from the top down. Without a Gpu the buffer has the
// frame's size but holds only zeros. Read before the buffers are swapped, as the contents are
// undefined afterwards.
std::vector<std::uint8_t> Renderer::ReadPixels() const
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4u);
    if (!m_Gpu || pixels.empty())
        return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top.
    const size_t stride = static_cast<size_t>(m_Width) * 4u;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < m_Height / 2; ++y)
    {
        std::uint8_t* top = pixels.data() + static_cast<size_t>(y) * stride;
        std::uint8_t* bottom = pixels.data() + static_cast<size_t>(m_Height - 1 - y) * stride;
        std::copy(top, top + stride, row.data());
        std::copy(bottom, bottom + stride, top);
        std::copy(row.begin(), row.end(), bottom);
    }
    // The window's alpha means nothing once shown; a PNG should be opaque.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}
} // namespace Engine
