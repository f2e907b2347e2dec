/*
 * Moves the shared sender's rect under a screen point and launches a send from there to the
 * default counter of the type. Send finds the counter first, then places the rect, and last hands
 * both rects and the configured record to the base's StartSend, whose result it returns.
 */
#include "game/economy/collectables/UniversalCollectableSender.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/collectables/CollectableManager.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/economy/collectables/UiPlacement.h"
#include "game/framework/config/GameConfig.h"

#include <utility>

namespace KestruneSDKSlim::Collectable
{
void UniversalCollectableSender::SetRefs()
{
    m_Rect = GetGameObject().GetComponent<Engine::RectTransform>();
}

bool UniversalCollectableSender::Send(eCollectableType i_CollectableType, int i_CollectableAmount,
                                      eCollectableSendAnimType i_AnimType, Engine::Vector2 i_ScreenPosition,
                                      CompleteCallback i_CompleteCallback)
{
    if (!m_Rect)
        SetRefs();
    CollectableManager* manager = CollectableManager::Instance();
    const CollectableUpdater* counter =
        manager ? manager->DefaultCollectableTarget(i_CollectableType) : nullptr;
    // Tested before the move, so a send refused here leaves the rect where it was and does not run
    // the callback.
    if (!m_Rect || !counter || !counter->MoveTarget())
        return false;
    const Engine::Canvas* canvas = m_Rect->GetCanvas();
    // Pixels divided by this factor give canvas units: at a scale of 2, pixel (600, 400) is canvas
    // point (300, 200). Without a canvas, or with a scale of zero or less, the pixels are used
    // unchanged.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    m_Rect->AnchoredPosition =
        AnchoredPositionAt(*m_Rect, scale > 0.0f ? i_ScreenPosition / scale : i_ScreenPosition);
    return StartSend(i_CollectableType, i_CollectableAmount,
                     GameConfig::Required().HUD.AnimationData.Send(i_AnimType), *m_Rect,
                     *counter->MoveTarget(), std::move(i_CompleteCallback));
}
} // namespace KestruneSDKSlim::Collectable
