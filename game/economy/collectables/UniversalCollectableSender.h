#pragma once

#include "engine/core/MathTypes.h"
#include "game/economy/collectables/CollectableSenderBase.h"
#include "game/economy/collectables/eCollectableSendAnimType.h"

namespace KestruneSDKSlim::Collectable
{
// The HUD's shared sender ("Collectable Sender"): it sends from any screen point to the type's
// default counter.
class UniversalCollectableSender : public CollectableSenderBase
{
public:
    static constexpr const char* k_ObjectName = "Collectable Sender";

    Engine::RectTransform* m_Rect = nullptr;

    void SetRefs();
    // i_ScreenPosition in screen pixels, origin at the lower left. False when the type has no
    // counter or the amount is negative.
    bool Send(eCollectableType i_CollectableType, int i_CollectableAmount,
              eCollectableSendAnimType i_AnimType, Engine::Vector2 i_ScreenPosition,
              CompleteCallback i_CompleteCallback);
};
} // namespace KestruneSDKSlim::Collectable
