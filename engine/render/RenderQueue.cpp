#include "engine/render/RenderQueue.h"

#include "engine/animation/HumanoidRig.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BlockFont.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Engine
{
namespace
{
using B = eHumanoidBone;

constexpr std::string_view k_HumanoidBody = "Humanoid_Body";
constexpr std::string_view k_HumanoidHead = "Humanoid_Head";
constexpr std::string_view k_WaterMesh = "Water";

// Cartoon proportions over the rig's collider radii: chunky limbs, a big round head.
constexpr float k_LimbThickness = 1.3f;
constexpr float k_TorsoThickness = 1.0f;
constexpr float k_HeadRadius = 0.085f; // of the rig's height
constexpr float k_HairScale = 1.08f;

// Which material slot of the body dresses each bone: 0 shirt, 1 trousers, 2 skin.
constexpr std::array<int, HumanoidRig::k_BoneCount> k_BodySlot = {
    1, // pelvis
    0,  0, 2,
    -1, // the head belongs to the head renderer
    0,  2, 2, 0, 2, 2, 1, 1, 1, 1, 1, 1,
};

// Shoes, eyes: details every humanoid shares, not part of any theme.
const Material& ShoeMaterial()
{
    static const Material s_Shoe = []
    {
        Material shoe("Humanoid/Shoe");
        shoe.SetMainColor({0.96f, 0.96f, 0.94f, 1.0f});
        return shoe;
    }();
    return s_Shoe;
}

const Material& EyeMaterial()
{
    static const Material s_Eye = []
    {
        Material eye("Humanoid/Eye");
        eye.SetMainColor({0.12f, 0.1f, 0.12f, 1.0f});
        return eye;
    }();
    return s_Eye;
}

const Material* Slot(const std::vector<Material*>& i_Materials, int i_Index)
{
    if (i_Materials.empty())
        return nullptr;
    const size_t index = std::min(static_cast<size_t>(std::max(i_Index, 0)), i_Materials.size() - 1);
    return i_Materials[index];
}

// Turns the unit +Y axis onto i_Direction.
glm::mat4 AlignY(Vector3 i_Direction)
{
    const float length = glm::length(i_Direction);
    if (length < 1e-6f)
        return glm::mat4(1.0f);
    const Vector3 to = i_Direction / length;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const float cosine = glm::dot(up, to);
    if (cosine < -0.9999f) // straight down: half a turn about any horizontal axis
        return glm::mat4_cast(glm::angleAxis(glm::pi<float>(), Vector3(1.0f, 0.0f, 0.0f)));
    const Vector3 axis = glm::cross(up, to);
    return glm::mat4_cast(glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z)));
}

// Each bone's segment turned from +Y onto its tail, and the tail's length at unit height: the
// rig's proportions never change, so this is worked out once.
struct BoneShape
{
    glm::mat4 Align;
    float Length;
};

const std::array<BoneShape, HumanoidRig::k_BoneCount>& BoneShapes()
{
    static const std::array<BoneShape, HumanoidRig::k_BoneCount> s_Shapes = []
    {
        std::array<BoneShape, HumanoidRig::k_BoneCount> shapes{};
        for (size_t b = 0; b < shapes.size(); ++b)
        {
            const Vector3 tail = HumanoidRig::Bones()[b].Tail;
            shapes[b] = {AlignY(tail), glm::length(tail)};
        }
        return shapes;
    }();
    return s_Shapes;
}

const Mesh& Builtin(std::string_view i_Name)
{
    const Mesh* mesh = MeshLibrary::Default().Find(i_Name);
    KS_CHECK(mesh, "the built-in shapes are always in the library");
    return *mesh;
}

const Material& TextMaterial(Color i_Color)
{
    static std::map<std::uint32_t, std::unique_ptr<Material>> s_ByColor;
    const auto byte = [](float v)
    { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::uint32_t key =
        byte(i_Color.r) << 24 | byte(i_Color.g) << 16 | byte(i_Color.b) << 8 | byte(i_Color.a);
    auto& slot = s_ByColor[key];
    if (!slot)
    {
        slot = std::make_unique<Material>("Text");
        slot->SetMainColor(i_Color);
    }
    return *slot;
}

// A glyph's lit cells as a few solid blocks: each block grows right, then down, over cells not
// yet covered. A digit takes four or five blocks instead of a dozen cells.
struct CellBlock
{
    int Column, Row, Width, Height;
};

int Blocks(const BlockFont::Glyph& i_Glyph,
           std::array<CellBlock, BlockFont::k_Columns * BlockFont::k_Rows>& o_Blocks)
{
    constexpr int columns = BlockFont::k_Columns;
    constexpr int rows = BlockFont::k_Rows;
    bool covered[rows][columns] = {};
    const auto open = [&](int i_Column, int i_Row)
    { return i_Glyph.Lit(i_Column, i_Row) && !covered[i_Row][i_Column]; };
    int count = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            if (!open(column, row))
                continue;
            int width = 1;
            while (column + width < columns && open(column + width, row))
                ++width;
            int height = 1;
            for (; row + height < rows; ++height)
            {
                bool full = true;
                for (int c = column; c < column + width; ++c)
                    full = full && open(c, row + height);
                if (!full)
                    break;
            }
            for (int r = row; r < row + height; ++r)
                for (int c = column; c < column + width; ++c)
                    covered[r][c] = true;
            o_Blocks[static_cast<size_t>(count++)] = {column, row, width, height};
        }
    return count;
}
} // namespace

void RenderQueue::Clear()
{
    for (RenderBatch* batch : m_Active)
        batch->Instances.clear();
    for (Key& key : m_Keys)
        key.Listed = false;
    m_Active.clear();
    m_Water.clear();
    m_MissingMeshes = 0;
}

size_t RenderQueue::InstanceCount() const
{
    size_t count = 0;
    for (const RenderBatch* batch : m_Active)
        count += batch->Instances.size();
    return count;
}

RenderBatch& RenderQueue::BatchFor(const Mesh& i_Mesh, const Material& i_Material)
{
    for (Key& key : m_Keys)
        if (key.MeshData == &i_Mesh && key.MaterialData == &i_Material)
        {
            RenderBatch& batch = *m_Storage[key.Index];
            if (!key.Listed)
            {
                key.Listed = true;
                m_Active.push_back(&batch);
            }
            return batch;
        }
    auto batch = std::make_unique<RenderBatch>();
    batch->MeshData = &i_Mesh;
    batch->MaterialData = &i_Material;
    m_Keys.push_back({&i_Mesh, &i_Material, m_Storage.size(), true});
    m_Storage.push_back(std::move(batch));
    m_Active.push_back(m_Storage.back().get());
    return *m_Storage.back();
}

void RenderQueue::ResolveShapes()
{
    m_Sphere = &Builtin("Sphere");
    m_Hemisphere = &Builtin("Hemisphere");
    m_Limb = &Builtin("Limb");
    m_Cube = &Builtin("Cube");
}

void RenderQueue::Add(const Mesh& i_Mesh, const Material& i_Material, const glm::mat4& i_Model)
{
    BatchFor(i_Mesh, i_Material).Instances.push_back(i_Model);
}

void RenderQueue::Collect(SceneManager& i_Scenes, LayerMask i_Layers)
{
    Clear();
    ResolveShapes();
    const MeshLibrary& meshes = MeshLibrary::Default();
    // Only what is on, from the registry the components keep: no walk over every object and no
    // cast of every component.
    const RenderRegistry& registry = RenderRegistry::Default();
    for (const MeshRenderer* rigid : registry.MeshRenderers.Items())
    {
        const Material* material = rigid->SharedMaterial();
        if (!material || !IsLayerInMask(i_Layers, rigid->GetGameObject().Layer()) || !IsDrawnBy(i_Scenes, *rigid))
            continue;
        const MeshFilter* filter = rigid->GetComponent<MeshFilter>();
        if (!filter || !filter->IsActiveAndEnabled())
            continue;
        const Mesh* mesh = meshes.Find(filter->Mesh);
        if (!mesh)
            ++m_MissingMeshes;
        else if (filter->Mesh == k_WaterMesh)
            m_Water.push_back({rigid->GetTransform().LocalToWorldMatrix(), material, mesh});
        else
            Add(*mesh, *material, rigid->GetTransform().LocalToWorldMatrix());
    }
    for (const SkinnedMeshRenderer* skinned : registry.SkinnedMeshRenderers.Items())
        if (IsLayerInMask(i_Layers, skinned->GetGameObject().Layer()) && IsDrawnBy(i_Scenes, *skinned))
            AddHumanoid(*skinned);
    for (const WorldText* text : registry.Texts.Items())
        if (text->IsVisible && !text->Text.empty() && IsLayerInMask(i_Layers, text->GetGameObject().Layer()) &&
            IsDrawnBy(i_Scenes, *text))
            AddText(*text, text->GetTransform().LocalToWorldMatrix());
}

void RenderQueue::AddHumanoid(const SkinnedMeshRenderer& i_Renderer)
{
    const bool body = i_Renderer.Mesh == k_HumanoidBody;
    const bool head = i_Renderer.Mesh == k_HumanoidHead;
    if ((!body && !head) || i_Renderer.Bones.size() != static_cast<size_t>(HumanoidRig::k_BoneCount) ||
        i_Renderer.Materials.empty())
    {
        ++m_MissingMeshes;
        return;
    }
    // The rig's height from a bone that only ever rotates: the neck sits at a fixed offset.
    const Transform* neck = i_Renderer.Bones[static_cast<size_t>(B::Neck)];
    const float neckRest = HumanoidRig::Info(B::Neck).Offset.y;
    const float height = glm::length(neck->LocalPosition()) / neckRest;
    if (!std::isfinite(height) || height <= 0.0f)
        return;
    if (!m_Limb)
        ResolveShapes();

    // World matrices down the rig from the pelvis, one multiply per bone (parents come first);
    // the head needs only its own chain.
    std::array<glm::mat4, HumanoidRig::k_BoneCount> world;
    world[0] = i_Renderer.Bones[0]->LocalToWorldMatrix();
    const auto pose = [&](B i_Bone)
    {
        const auto b = static_cast<size_t>(i_Bone);
        world[b] =
            world[static_cast<size_t>(HumanoidRig::Bones()[b].Parent)] * i_Renderer.Bones[b]->LocalMatrix();
    };
    if (head)
    {
        for (B bone : {B::Spine, B::Chest, B::Neck, B::Head})
            pose(bone);
        const HumanoidBoneInfo& info = HumanoidRig::Info(B::Head);
        const glm::mat4& m = world[static_cast<size_t>(B::Head)];
        const float radius = k_HeadRadius * height;
        const Vector3 centre = info.Tail * height * 0.5f + Vector3(0.0f, 0.01f * height, 0.0f);
        const Mesh& sphere = *m_Sphere;
        Add(sphere, *Slot(i_Renderer.Materials, 0),
            glm::scale(glm::translate(m, centre), Vector3(radius * 2.0f)));
        // Hair: a cap over the top and back of the head.
        glm::mat4 hair = glm::translate(m, centre + Vector3(0.0f, 0.1f * radius, -0.12f * radius));
        hair = glm::rotate(hair, glm::radians(-18.0f), Vector3(1.0f, 0.0f, 0.0f));
        Add(*m_Hemisphere, *Slot(i_Renderer.Materials, 1),
            glm::scale(hair, Vector3(radius * 2.0f * k_HairScale)));
        // Two dark eyes on the face (+Z); too small to matter in the shadow map.
        RenderBatch& eyes = BatchFor(sphere, EyeMaterial());
        eyes.CastsShadow = false;
        for (float side : {-1.0f, 1.0f})
        {
            const Vector3 at = centre + Vector3(side * 0.36f * radius, 0.1f * radius, 0.9f * radius);
            eyes.Instances.push_back(
                glm::scale(glm::translate(m, at), Vector3(0.24f * radius, 0.3f * radius, 0.16f * radius)));
        }
        return;
    }
    for (int b = 1; b < HumanoidRig::k_BoneCount; ++b)
        pose(static_cast<B>(b));

    // The batches this body fills, found once rather than per part.
    std::array<RenderBatch*, 3> limbs{}, rounds{};
    RenderBatch* shoes = nullptr;
    const auto batch = [this](RenderBatch*& io_Batch, const Mesh& i_Mesh,
                              const Material& i_Material) -> RenderBatch&
    {
        if (!io_Batch)
            io_Batch = &BatchFor(i_Mesh, i_Material);
        return *io_Batch;
    };

    // Body parts from their local bounds' width: slim and stocky looks keep their shape.
    const float widthScale = std::clamp(i_Renderer.LocalBounds.Extents.x / (0.2f * height), 0.7f, 1.5f);
    for (int b = 0; b < HumanoidRig::k_BoneCount; ++b)
    {
        const int slot = k_BodySlot[static_cast<size_t>(b)];
        if (slot < 0)
            continue;
        const auto bone = static_cast<B>(b);
        const HumanoidBoneInfo& info = HumanoidRig::Info(bone);
        const glm::mat4& m = world[static_cast<size_t>(b)];
        const bool torso = bone == B::Pelvis || bone == B::Spine || bone == B::Chest;
        const float radius = info.Radius * height * widthScale * (torso ? k_TorsoThickness : k_LimbThickness);
        const Material& material = *Slot(i_Renderer.Materials, slot);
        const auto s = static_cast<size_t>(slot);
        if (bone == B::FootL || bone == B::FootR)
        {
            // A rounded shoe from the ankle forward.
            const Vector3 tail = info.Tail * height;
            glm::mat4 foot = glm::translate(m, tail * 0.5f + Vector3(0.0f, -0.2f * radius, 0.0f));
            foot = glm::scale(foot, Vector3(radius * 2.6f, radius * 1.8f, glm::length(tail) * 1.7f));
            batch(shoes, *m_Sphere, ShoeMaterial()).Instances.push_back(foot);
            continue;
        }
        if (bone == B::HandL || bone == B::HandR)
        {
            batch(rounds[s], *m_Sphere, material)
                .Instances.push_back(
                    glm::scale(glm::translate(m, info.Tail * height * 0.4f), Vector3(radius * 2.6f)));
            continue;
        }
        // One rounded segment per bone: its round ends close the joints.
        const BoneShape& shape = BoneShapes()[static_cast<size_t>(b)];
        glm::mat4 segment = m * shape.Align;
        segment[0] *= radius;
        segment[1] *= shape.Length * height;
        segment[2] *= radius;
        batch(limbs[s], *m_Limb, material).Instances.push_back(segment);
    }
}

void RenderQueue::AddText(const WorldText& i_Text, const glm::mat4& i_World)
{
    if (!i_Text.IsVisible || i_Text.Text.empty() || i_Text.Size <= 0.0f)
        return;
    if (!m_Cube)
        ResolveShapes();
    RenderBatch& batch = BatchFor(*m_Cube, TextMaterial(i_Text.TextColor));
    batch.CastsShadow = false; // a few millimetres proud of its surface: no shadow worth drawing
    const float cell = i_Text.Size / static_cast<float>(BlockFont::k_Rows);
    const float advance = cell * static_cast<float>(BlockFont::k_Columns + 1);
    const float width = advance * static_cast<float>(i_Text.Text.size()) - cell;
    std::array<CellBlock, BlockFont::k_Columns * BlockFont::k_Rows> blocks;
    // Read from the side the text faces: its right runs along local -X.
    float x = width * 0.5f;
    for (char c : i_Text.Text)
    {
        const int count = Blocks(BlockFont::Find(c), blocks);
        for (int i = 0; i < count; ++i)
        {
            const CellBlock& block = blocks[static_cast<size_t>(i)];
            const float w = static_cast<float>(block.Width);
            const float h = static_cast<float>(block.Height);
            const Vector3 at{x - (static_cast<float>(block.Column) + 0.5f * w) * cell,
                             (static_cast<float>(BlockFont::k_Rows - block.Row) - 0.5f * h) * cell -
                                 i_Text.Size * 0.5f,
                             0.0f};
            batch.Instances.push_back(glm::scale(
                glm::translate(i_World, at), Vector3((w + 0.02f) * cell, (h + 0.02f) * cell, cell * 0.4f)));
        }
        x -= advance;
    }
}
} // namespace Engine
