/*
 * Turns quads and free shapes into vertices, indices and batches at the end of a shared draw list.
 * Adding geometry first selects a texture, which either continues the last batch or opens one, and
 * then appends indices that the last batch counts. Clip state is only remembered here and takes
 * effect when the next texture is selected.
 */
#include "engine/ui/UiBatcher.h"

#include "engine/core/RenderTexture.h"

#include <algorithm>

namespace Engine
{
void UiBatcher::UseTextureId(std::uint32_t i_Id)
{
    auto& batches = m_List->Batches;
    // The clip rectangle is compared only while clipping is on. A batch can only be continued if
    // it is the last one, because its indices must stay contiguous and the draw order must hold.
    const bool same = !batches.empty() && batches.back().TextureId == i_Id && batches.back().Clip == m_Clip &&
                      (!m_Clip || batches.back().ClipRect == m_ClipRect);
    if (!same)
        batches.push_back({i_Id, static_cast<std::uint32_t>(m_List->Indices.size()), 0u, m_Clip, m_ClipRect});
}

void UiBatcher::UseTexture(const UiTexture* i_Texture)
{
    const std::uint32_t id = i_Texture ? i_Texture->Id : 0u;
    UseTextureId(id);
    // Id 0 needs no upload, so it is not listed; others are listed once, however many batches name
    // them.
    if (id != 0 &&
        std::find(m_List->Textures.begin(), m_List->Textures.end(), i_Texture) == m_List->Textures.end())
        m_List->Textures.push_back(i_Texture);
}

void UiBatcher::AddQuad(const UiTexture* i_Texture, const Vector2 (&i_Positions)[4],
                        const Vector2 (&i_Uvs)[4], Color i_Color)
{
    UseTexture(i_Texture);
    AppendQuad(i_Positions, i_Uvs, i_Color);
}

void UiBatcher::AddQuad(const RenderTexture& i_Target, const Vector2 (&i_Positions)[4],
                        const Vector2 (&i_Uvs)[4], Color i_Color)
{
    UseTextureId(i_Target.Id());
    auto& targets = m_List->Targets;
    if (std::find(targets.begin(), targets.end(), &i_Target) == targets.end())
        targets.push_back(&i_Target);
    AppendQuad(i_Positions, i_Uvs, i_Color);
}

void UiBatcher::AppendQuad(const Vector2 (&i_Positions)[4], const Vector2 (&i_Uvs)[4], Color i_Color)
{
    const auto base = static_cast<std::uint32_t>(m_List->Vertices.size());
    for (int i = 0; i < 4; ++i)
        m_List->Vertices.push_back({i_Positions[i], i_Uvs[i], i_Color});
    // Two triangles share the diagonal from corner 0 to corner 2. With 8 vertices already in the
    // list, the indices are 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
        m_List->Indices.push_back(base + index);
    m_List->Batches.back().IndexCount += 6;
}

std::uint32_t UiBatcher::BeginShape(const UiTexture* i_Texture, std::uint32_t)
{
    // No reserve here: exact reservations would defeat the vectors' geometric growth.
    UseTexture(i_Texture);
    return static_cast<std::uint32_t>(m_List->Vertices.size());
}

void UiBatcher::AddVertex(Vector2 i_Position, Vector2 i_Uv, Color i_Color)
{
    m_List->Vertices.push_back({i_Position, i_Uv, i_Color});
}

void UiBatcher::AddTriangle(std::uint32_t i_Base, std::uint32_t i_A, std::uint32_t i_B, std::uint32_t i_C)
{
    m_List->Indices.push_back(i_Base + i_A);
    m_List->Indices.push_back(i_Base + i_B);
    m_List->Indices.push_back(i_Base + i_C);
    // The triangle is counted in whichever batch is last, so a shape must be finished before
    // another quad or shape begins.
    m_List->Batches.back().IndexCount += 3;
}

void UiBatcher::SetClip(Vector4 i_Rect)
{
    m_Clip = true;
    m_ClipRect = i_Rect;
}

void UiBatcher::NoClip()
{
    m_Clip = false;
    m_ClipRect = Vector4(0.0f);
}
} // namespace Engine
