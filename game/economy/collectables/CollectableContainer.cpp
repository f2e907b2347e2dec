/*
 * Finds the parts of an amount counter and shows values on them. SetRefs fills the pointers, and
 * SetCollectableValue copes with any of them being null.
 */
#include "game/economy/collectables/CollectableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/AmountText.h"
#include "game/util/animators/Scaler.h"

namespace KestruneSDKSlim::Collectable
{
namespace
{
// The old name is tried only when the new one finds no T. Each part falls back on its own, so a
// counter may mix old and new names.
template <typename T>
T* FindEither(const Engine::GameObject& i_Root, const char* i_Name, const char* i_OldName)
{
    if (T* found = i_Root.FindDescendantComponent<T>(i_Name))
        return found;
    return i_Root.FindDescendantComponent<T>(i_OldName);
}

// Accepts null, so SetRefs can pass on a lookup that found nothing.
Scaler* ScalerOn(const Engine::Component* i_Component)
{
    return i_Component ? i_Component->GetGameObject().GetComponent<Scaler>() : nullptr;
}
} // namespace

void CollectableContainer::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_CollectableText = FindEither<Engine::Text>(self, k_TextName, k_OldTextName);
    m_CollectableIcon = FindEither<Engine::RectTransform>(self, k_IconName, k_OldIconName);
    m_MoveTarget = FindEither<Engine::RectTransform>(self, k_MoveTargetName, k_OldMoveTargetName);
    m_TextScaler = ScalerOn(m_CollectableText);
    m_IconScaler = ScalerOn(m_CollectableIcon);
}

void CollectableContainer::SetCollectableValue(int i_Value, bool i_PopAnim)
{
    if (m_CollectableText)
        AmountText::Show(*m_CollectableText, m_TextFormat, m_IsUseTextFormat, m_IsHideBigNumbers, i_Value);
    // The pop is separate from the text: a counter without a text still pops, and one without a
    // scaler still shows its amount.
    if (i_PopAnim && m_IconScaler)
    {
        // Stopped first so that quick successive changes restart the pop.
        m_IconScaler->StopAnimation();
        m_IconScaler->StartAnimation();
    }
}
} // namespace KestruneSDKSlim::Collectable
