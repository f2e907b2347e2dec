#pragma once

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace Engine
{
class Canvas;
class GameObject;
class Graphic;

// One depth-first walk of a canvas in draw order that lays every element out (caching the result
// on its RectTransform) and hands each active, enabled graphic to a visitor with what it needs.
// Nested canvases are skipped: they walk on their own.
class UiLayout
{
public:
    struct Visit
    {
        Graphic* Target = nullptr;
        const glm::mat3* LocalToCanvas = nullptr;
        UiRect Rect;
        CanvasGroup::Effect Groups;
        Vector2 LocalScale{1.0f};
    };

    // i_Visitor(const Visit&) is called for every graphic in draw order.
    template <typename Visitor> static void Walk(Canvas& i_Canvas, Visitor&& i_Visitor);

    // A new pass number, so each walk stamps its caches apart from the previous ones.
    static std::uint64_t NextPass() { return ++s_Pass; }

    // The element's rectangle and matrix from its parent's.
    static void LayOut(const RectTransform& i_Rect, const glm::mat3& i_ParentMatrix,
                       const UiRect& i_ParentRect, glm::mat3& o_Matrix, UiRect& o_Rect);
    static void Store(RectTransform& i_Rect, const glm::mat3& i_Matrix, const UiRect& i_OwnRect,
                      std::uint64_t i_Pass);

private:
    template <typename Visitor>
    static void WalkObject(GameObject& i_Object, const glm::mat3& i_ParentMatrix, const UiRect& i_ParentRect,
                           const CanvasGroup::Effect& i_Groups, Vector2 i_Scale, std::uint64_t i_Pass,
                           Visitor& i_Visitor);

    static inline std::uint64_t s_Pass = 0;
};
} // namespace Engine

#include "engine/ui/UiLayout.inl"
