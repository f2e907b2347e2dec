/*
 * Animates the anchored position and the depth as one three-part value. Init looks up the
 * rectangle and records its start once, before the first start or reset needs them.
 */
#include "game/util/animators/AnchorMover.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace KestruneSDKSlim
{
namespace
{
Engine::Vector3 AnchoredPosition3D(const Engine::RectTransform& i_Rect)
{
    return Engine::Vector3(i_Rect.AnchoredPosition, i_Rect.GetTransform().LocalPosition().z);
}

void SetAnchoredPosition3D(Engine::RectTransform& i_Rect, const Engine::Vector3& i_Position)
{
    i_Rect.AnchoredPosition = Engine::Vector2(i_Position);
    Engine::Transform& transform = i_Rect.GetTransform();
    // Only z is replaced: for (10, 20, 5), 10 and 20 go to the anchored position and 5 to the
    // depth.
    const Engine::Vector3 local = transform.LocalPosition();
    transform.SetLocalPosition({local.x, local.y, i_Position.z});
}
} // namespace

bool AnchorMover::Init()
{
    // Runs once, even if no rectangle was found; recording again later could take a half-moved
    // position as the start.
    if (!m_WasInit)
    {
        m_Rect = GetComponent<Engine::RectTransform>();
        if (m_Rect != nullptr)
            m_InitialPosition = AnchoredPosition3D(*m_Rect);
        m_WasInit = true;
    }
    return m_Rect != nullptr;
}

void AnchorMover::StartAnimation()
{
    AnimatorBase::StartAnimation();
    if (!Init())
        return;
    // Back to the start first, so a restart halfway plays the whole path again.
    SetAnchoredPosition3D(*m_Rect, m_InitialPosition);
    Engine::RectTransform* rect = m_Rect;
    BeginTween(Configure(Engine::TweenManager::Default().To([rect] { return AnchoredPosition3D(*rect); },
                                                            [rect](const Engine::Vector3& i_Value)
                                                            { SetAnchoredPosition3D(*rect, i_Value); },
                                                            FinalPosition, Duration)));
}

void AnchorMover::ResetValues()
{
    AnimatorBase::ResetValues();
    if (Init())
        SetAnchoredPosition3D(*m_Rect, m_InitialPosition);
}
} // namespace KestruneSDKSlim
