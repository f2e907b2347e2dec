#include "engine/render/RenderQueue.h"

#include "engine/animation/HumanoidRig.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BlockFont.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cassert>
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
const Material& DetailMaterial(const char* i_Name, Color i_Color)
{
    static std::map<std::string, std::unique_ptr<Material>, std::less<>> s_Details;
    auto& slot = s_Details[i_Name];
    if (!slot)
    {
        slot = std::make_unique<Material>(i_Name);
        slot->SetMainColor(i_Color);
    }
    return *slot;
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

const Mesh& Builtin(std::string_view i_Name)
{
    const Mesh* mesh = MeshLibrary::Default().Find(i_Name);
    assert(mesh && "the built-in shapes are always in the library");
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
} // namespace

void RenderQueue::Clear()
{
    for (RenderBatch* batch : m_Active)
        batch->Instances.clear();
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
    for (const Key& key : m_Keys)
        if (key.MeshData == &i_Mesh && key.MaterialData == &i_Material)
        {
            RenderBatch& batch = *m_Storage[key.Index];
            if (batch.Instances.empty())
                m_Active.push_back(&batch);
            return batch;
        }
    auto batch = std::make_unique<RenderBatch>();
    batch->MeshData = &i_Mesh;
    batch->MaterialData = &i_Material;
    m_Keys.push_back({&i_Mesh, &i_Material, m_Storage.size()});
    m_Storage.push_back(std::move(batch));
    m_Active.push_back(m_Storage.back().get());
    return *m_Storage.back();
}

void RenderQueue::Add(const Mesh& i_Mesh, const Material& i_Material, const glm::mat4& i_Model)
{
    BatchFor(i_Mesh, i_Material).Instances.push_back(i_Model);
}

void RenderQueue::Collect(SceneManager& i_Scenes)
{
    Clear();
    const MeshLibrary& meshes = MeshLibrary::Default();
    // Depth first, skipping inactive subtrees (the pool keeps its idle objects there), with the
    // world matrix carried down instead of recomputed per object.
    auto& stack = m_Stack;
    stack.clear();
    for (Scene* scene : {&i_Scenes.PersistentScene(), &i_Scenes.ActiveScene()})
        for (auto it = scene->Roots().rbegin(); it != scene->Roots().rend(); ++it)
            stack.emplace_back(*it, glm::mat4(1.0f));
    while (!stack.empty())
    {
        const auto [visited, parentWorld] = stack.back();
        stack.pop_back();
        const GameObject& object = *visited;
        if (!object.ActiveSelf())
            continue;
        const glm::mat4 world = parentWorld * object.GetTransform().LocalMatrix();
        const MeshFilter* filter = nullptr;
        const MeshRenderer* rigid = nullptr;
        for (const auto& component : object.Components())
        {
            Component* c = component.get();
            if (!c->IsActiveAndEnabled())
                continue;
            if (auto* f = dynamic_cast<MeshFilter*>(c))
                filter = f;
            else if (auto* r = dynamic_cast<MeshRenderer*>(c))
                rigid = r;
            else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(c))
                AddHumanoid(*skinned);
            else if (auto* text = dynamic_cast<WorldText*>(c))
                AddText(*text, world);
        }
        if (filter && rigid && rigid->SharedMaterial())
        {
            const Mesh* mesh = meshes.Find(filter->Mesh);
            if (!mesh)
                ++m_MissingMeshes;
            else if (filter->Mesh == k_WaterMesh)
                m_Water.push_back({world, rigid->SharedMaterial(), mesh});
            else
                Add(*mesh, *rigid->SharedMaterial(), world);
        }
        const auto& children = object.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(*it, world);
    }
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

    // World matrices down the rig from the pelvis, one multiply per bone.
    std::array<glm::mat4, HumanoidRig::k_BoneCount> world;
    world[0] = i_Renderer.Bones[0]->LocalToWorldMatrix();
    for (int b = 1; b < HumanoidRig::k_BoneCount; ++b)
    {
        const auto parent = static_cast<size_t>(HumanoidRig::Bones()[static_cast<size_t>(b)].Parent);
        world[static_cast<size_t>(b)] =
            world[parent] * i_Renderer.Bones[static_cast<size_t>(b)]->LocalMatrix();
    }

    const Mesh& cylinder = Builtin("Cylinder");
    const Mesh& sphere = Builtin("Sphere");
    if (head)
    {
        const HumanoidBoneInfo& info = HumanoidRig::Info(B::Head);
        const glm::mat4& m = world[static_cast<size_t>(B::Head)];
        const float radius = k_HeadRadius * height;
        const Vector3 centre = info.Tail * height * 0.5f + Vector3(0.0f, 0.01f * height, 0.0f);
        const glm::mat4 headMatrix = glm::scale(glm::translate(m, centre), Vector3(radius * 2.0f));
        Add(sphere, *Slot(i_Renderer.Materials, 0), headMatrix);
        // Hair: a cap over the top and back of the head.
        glm::mat4 hair = glm::translate(m, centre + Vector3(0.0f, 0.1f * radius, -0.12f * radius));
        hair = glm::rotate(hair, glm::radians(-18.0f), Vector3(1.0f, 0.0f, 0.0f));
        Add(Builtin("Hemisphere"), *Slot(i_Renderer.Materials, 1),
            glm::scale(hair, Vector3(radius * 2.0f * k_HairScale)));
        // Two dark eyes on the face (+Z), unless the head is all one material (a mask).
        const Material& eye = DetailMaterial("Humanoid/Eye", {0.12f, 0.1f, 0.12f, 1.0f});
        for (float side : {-1.0f, 1.0f})
        {
            const Vector3 at = centre + Vector3(side * 0.36f * radius, 0.1f * radius, 0.9f * radius);
            Add(sphere, eye,
                glm::scale(glm::translate(m, at), Vector3(0.24f * radius, 0.3f * radius, 0.16f * radius)));
        }
        return;
    }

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
        const Vector3 tail = info.Tail * height;
        const Material& material = *Slot(i_Renderer.Materials, slot);
        if (bone == B::FootL || bone == B::FootR)
        {
            // A rounded shoe from the ankle forward.
            const Material& shoe = DetailMaterial("Humanoid/Shoe", {0.96f, 0.96f, 0.94f, 1.0f});
            glm::mat4 foot = glm::translate(m, tail * 0.5f + Vector3(0.0f, -0.2f * radius, 0.0f));
            foot = glm::scale(foot, Vector3(radius * 2.6f, radius * 1.8f, glm::length(tail) * 1.7f));
            Add(sphere, shoe, foot);
            continue;
        }
        if (bone == B::HandL || bone == B::HandR)
        {
            Add(sphere, material, glm::scale(glm::translate(m, tail * 0.4f), Vector3(radius * 2.6f)));
            continue;
        }
        Add(cylinder, material, glm::scale(m * AlignY(tail), Vector3(radius, glm::length(tail), radius)));
        // Round joints close the gaps where limbs bend.
        Add(sphere, material, glm::scale(glm::translate(m, tail), Vector3(radius * 2.0f)));
        if (bone == B::UpperArmL || bone == B::UpperArmR || bone == B::UpperLegL || bone == B::UpperLegR ||
            bone == B::Pelvis)
            Add(sphere, material, glm::scale(m, Vector3(radius * 2.0f)));
    }
}

void RenderQueue::AddText(const WorldText& i_Text, const glm::mat4& i_World)
{
    if (!i_Text.IsVisible || i_Text.Text.empty() || i_Text.Size <= 0.0f)
        return;
    const Mesh& cube = Builtin("Cube");
    const Material& material = TextMaterial(i_Text.TextColor);
    const float cell = i_Text.Size / static_cast<float>(BlockFont::k_Rows);
    const float advance = cell * static_cast<float>(BlockFont::k_Columns + 1);
    const float width = advance * static_cast<float>(i_Text.Text.size()) - cell;
    // Read from the side the text faces: its right runs along local -X.
    float x = width * 0.5f;
    for (char c : i_Text.Text)
    {
        const BlockFont::Glyph glyph = BlockFont::Find(c);
        for (int row = 0; row < BlockFont::k_Rows; ++row)
            for (int column = 0; column < BlockFont::k_Columns; ++column)
                if (glyph.Lit(column, row))
                {
                    const Vector3 at{x - (static_cast<float>(column) + 0.5f) * cell,
                                     (static_cast<float>(BlockFont::k_Rows - row) - 0.5f) * cell -
                                         i_Text.Size * 0.5f,
                                     0.0f};
                    Add(cube, material,
                        glm::scale(glm::translate(i_World, at),
                                   Vector3(cell * 1.02f, cell * 1.02f, cell * 0.4f)));
                }
        x -= advance;
    }
}
} // namespace Engine
