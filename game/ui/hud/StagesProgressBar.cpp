/*
 * Passes one current stage number on to the collected elements, and each compares it with its own
 * id to choose which root to show.
 */
#include "game/ui/hud/StagesProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace KestruneSDKSlim
{
void StageProgressBarElement::Set(int i_StageId)
{
    // The current stage itself counts as unlocked: with 3, ids 1 to 3 unlock and 4 stays locked.
    const bool unlocked = i_StageId >= m_Id;
    if (m_UnlockedRoot)
        m_UnlockedRoot->SetActive(unlocked);
    if (m_LockedRoot)
        m_LockedRoot->SetActive(!unlocked);
    if (m_Number)
        m_Number->SetText(std::to_string(m_Id));
}

void StagesProgressBar::Awake()
{
    SetRefs();
}

void StagesProgressBar::SetRefs()
{
    m_Elements.clear();
    GetGameObject().GetComponentsInChildren<StageProgressBarElement>(m_Elements, true);
}

void StagesProgressBar::Set(int i_StageId)
{
    for (StageProgressBarElement* element : m_Elements)
        element->Set(i_StageId);
}
} // namespace KestruneSDKSlim
