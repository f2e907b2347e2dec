#pragma once

#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{
class GameObject;
class Material;
class SceneManager;
class SkinnedMeshRenderer;
class WorldText;
struct Mesh;

// Every copy of one mesh drawn with one material: one instanced draw call however many
// characters wear it.
struct RenderBatch
{
    const Mesh* MeshData = nullptr;
    const Material* MaterialData = nullptr;
    std::vector<glm::mat4> Instances; // model matrices
    // Drawn into the shadow map too; details too small to cast a visible shadow stay out.
    bool CastsShadow = true;
};

// What one frame draws, gathered from the scenes without touching the GPU: the batches keyed by
// (mesh, material) in first-seen order, and the water surfaces apart (they have their own shader).
// Built again every frame from the render components that are on (see RenderRegistry); the
// storage is kept, so a steady scene gathers without allocating.
class RenderQueue
{
public:
    // Every active MeshRenderer with a MeshFilter, every active SkinnedMeshRenderer (drawn from
    // its bones) and every visible WorldText in the active and persistent scenes, whose object's
    // layer is in i_Layers.
    void Collect(SceneManager& i_Scenes, LayerMask i_Layers = k_EveryLayer);
    void Clear();

    // Appends one instance; the batch is found or made.
    void Add(const Mesh& i_Mesh, const Material& i_Material, const glm::mat4& i_Model);
    // A low-poly humanoid from a renderer on a HumanoidRig: one rounded segment per limb bone,
    // hands, shoes; or the head with its hair and eyes.
    void AddHumanoid(const SkinnedMeshRenderer& i_Renderer);
    // Digits and capitals from a small built-in block font, at i_World, read from the side the
    // text's forward points to.
    void AddText(const WorldText& i_Text, const glm::mat4& i_World);

    // Batches with at least one instance, in first-seen order.
    const std::vector<RenderBatch*>& Batches() const { return m_Active; }
    size_t InstanceCount() const;
    // Water planes: the model matrix and the material that colours them.
    struct WaterSurface
    {
        glm::mat4 Model;
        const Material* MaterialData;
        const Mesh* MeshData;
    };
    const std::vector<WaterSurface>& Water() const { return m_Water; }
    // Parts skipped because their mesh is unknown (counted, reported once by the renderer).
    int MissingMeshes() const { return m_MissingMeshes; }

private:
    RenderBatch& BatchFor(const Mesh& i_Mesh, const Material& i_Material);
    // The built-in shapes the characters and texts are made of, looked up once per frame.
    void ResolveShapes();

    std::vector<std::unique_ptr<RenderBatch>> m_Storage;
    std::vector<RenderBatch*> m_Active;
    std::vector<WaterSurface> m_Water;
    int m_MissingMeshes = 0;
    // (mesh, material) to batch index; a flat table scanned linearly stays small (tens of entries).
    struct Key
    {
        const Mesh* MeshData;
        const Material* MaterialData;
        size_t Index;
        bool Listed; // in m_Active this frame
    };
    std::vector<Key> m_Keys;
    const Mesh* m_Sphere = nullptr;
    const Mesh* m_Hemisphere = nullptr;
    const Mesh* m_Limb = nullptr;
    const Mesh* m_Cube = nullptr;
};
} // namespace Engine
