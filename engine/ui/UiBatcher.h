#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>

namespace Engine
{
// Appends interface geometry to a draw list, starting a new batch only when the texture (or the
// clip) changes from the previous geometry, so consecutive quads of one texture draw together.
// It never shrinks the list: a frame that reuses a cleared list allocates nothing once the list
// has grown to the size of the interface.
class UiBatcher
{
public:
    explicit UiBatcher(UiDrawList& io_List) : m_List(&io_List) {}

    // A quad; corners in window pixels in the order lower-left, upper-left, upper-right,
    // lower-right (of the element), with their texture coordinates.
    void AddQuad(const UiTexture* i_Texture, const Vector2 (&i_Positions)[4], const Vector2 (&i_Uvs)[4],
                 Color i_Color);
    // The same from a render target (texture coordinates as GL samples it: t up from the bottom).
    void AddQuad(const RenderTexture& i_Target, const Vector2 (&i_Positions)[4], const Vector2 (&i_Uvs)[4],
                 Color i_Color);

    // A triangle fan or any other shape: reserve vertices, then add triangles by indices
    // relative to the first returned vertex.
    std::uint32_t BeginShape(const UiTexture* i_Texture, std::uint32_t i_VertexCount);
    void AddVertex(Vector2 i_Position, Vector2 i_Uv, Color i_Color);
    void AddTriangle(std::uint32_t i_Base, std::uint32_t i_A, std::uint32_t i_B, std::uint32_t i_C);

    // Geometry after this is scissored to the rectangle (window pixels); NoClip ends it.
    void SetClip(Vector4 i_Rect);
    void NoClip();

    UiDrawList& List() { return *m_List; }

private:
    void UseTexture(const UiTexture* i_Texture);
    void UseTextureId(std::uint32_t i_Id);
    void AppendQuad(const Vector2 (&i_Positions)[4], const Vector2 (&i_Uvs)[4], Color i_Color);

    UiDrawList* m_List;
    bool m_Clip = false;
    Vector4 m_ClipRect{0.0f};
};
} // namespace Engine
