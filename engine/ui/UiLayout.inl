#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine
{
template <typename Visitor> void UiLayout::Walk(Canvas& i_Canvas, Visitor&& i_Visitor)
{
    const std::uint64_t pass = NextPass();
    GameObject& root = i_Canvas.GetGameObject();
    CanvasGroup::Effect groups;
    if (const GameObject* parent = root.Parent())
        groups = CanvasGroup::EffectOn(*parent);
    const glm::mat3 identity(1.0f);
    const UiRect rect{Vector2(0.0f), i_Canvas.Size()};
    if (RectTransform* own = root.GetComponent<RectTransform>())
        Store(*own, identity, rect, pass);
    if (const CanvasGroup* group = root.GetComponent<CanvasGroup>(); group && group->IsEnabled())
        groups = group->Apply(groups);
    for (const auto& component : root.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsEnabled())
            i_Visitor(Visit{graphic, &identity, rect, groups, Vector2(1.0f)});
    for (GameObject* child : root.Children())
        WalkObject(*child, identity, rect, groups, Vector2(1.0f), pass, i_Visitor);
}

template <typename Visitor>
void UiLayout::WalkObject(GameObject& i_Object, const glm::mat3& i_ParentMatrix, const UiRect& i_ParentRect,
                          const CanvasGroup::Effect& i_Groups, Vector2 i_Scale, std::uint64_t i_Pass,
                          Visitor& i_Visitor)
{
    if (!i_Object.ActiveSelf() || i_Object.IsBeingDestroyed())
        return;
    if (i_Object.GetComponent<Canvas>())
        return;
    glm::mat3 matrix = i_ParentMatrix;
    UiRect rect = i_ParentRect;
    Vector2 scale = i_Scale;
    if (RectTransform* own = i_Object.GetComponent<RectTransform>())
    {
        LayOut(*own, i_ParentMatrix, i_ParentRect, matrix, rect);
        Store(*own, matrix, rect, i_Pass);
        scale *= Vector2(i_Object.GetTransform().LocalScale());
    }
    CanvasGroup::Effect groups = i_Groups;
    if (const CanvasGroup* group = i_Object.GetComponent<CanvasGroup>(); group && group->IsEnabled())
        groups = group->Apply(groups);
    for (const auto& component : i_Object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsEnabled())
            i_Visitor(Visit{graphic, &matrix, rect, groups, scale});
    for (GameObject* child : i_Object.Children())
        WalkObject(*child, matrix, rect, groups, scale, i_Pass, i_Visitor);
}
} // namespace Engine
