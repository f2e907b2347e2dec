#include "game/util/animators/AnchorMover.h"

#include "engine/tween/TweenManager.h"
#include "game/util/animators/AnchoredRect.h"

namespace KestruneSDKSlim
{
bool AnchorMover::Init()
{
    if (!m_WasInit)
    {
        m_Rect = GetComponent<AnchoredRect>();
        if (m_Rect != nullptr)
            m_InitialPosition = m_Rect->AnchoredPosition3D;
        m_WasInit = true;
    }
    return m_Rect != nullptr;
}

void AnchorMover::StartAnimation()
{
    AnimatorBase::StartAnimation();
    if (!Init())
        return;
    m_Rect->AnchoredPosition3D = m_InitialPosition;
    AnchoredRect* rect = m_Rect;
    BeginTween(Configure(Engine::TweenManager::Default().To([rect] { return rect->AnchoredPosition3D; },
                                                            [rect](const Engine::Vector3& i_Value)
                                                            { rect->AnchoredPosition3D = i_Value; },
                                                            FinalPosition, Duration)));
}

void AnchorMover::ResetValues()
{
    AnimatorBase::ResetValues();
    if (Init())
        m_Rect->AnchoredPosition3D = m_InitialPosition;
}
} // namespace KestruneSDKSlim
