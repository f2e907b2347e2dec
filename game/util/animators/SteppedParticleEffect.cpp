/*
 * Moves the stored time of one effect, or of the effects gathered from its object's hierarchy, by
 * the same amount.
 */
#include "game/util/animators/SteppedParticleEffect.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace KestruneSDKSlim
{
void SteppedParticleEffect::Simulate(float i_Seconds, bool i_WithChildren, bool i_Restart)
{
    std::vector<SteppedParticleEffect*> effects;
    if (i_WithChildren)
        GetGameObject().GetComponentsInChildren(effects, true);
    else
        effects.push_back(this);
    for (SteppedParticleEffect* effect : effects)
    {
        // Rewinding comes before adding, so a restart with 0.5 s ends at 0.5 whatever the earlier
        // time.
        if (i_Restart)
            effect->m_Time = 0.0f;
        effect->m_Time += i_Seconds;
    }
}
} // namespace KestruneSDKSlim
