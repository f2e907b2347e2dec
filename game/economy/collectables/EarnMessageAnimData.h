/*
 * Groups the settings of one earn message, its text animation and optional particles, and lists
 * them by name for a configuration visitor.
 */
#pragma once

#include "game/economy/collectables/ParticlesData.h"
#include "game/economy/collectables/SimpleTextAnimData.h"

namespace KestruneSDKSlim::Collectable
{
// One entry of the earn-message settings.
struct EarnMessageAnimData
{
    enum class eAnimMode
    {
        SimpleText = 0,
    };

    eAnimMode AnimMode = eAnimMode::SimpleText;
    SimpleTextAnimData SimpleTextAnimMode;
    float SizeMultiplier = 1.0f;
    bool IsSpawnParticles = false;
    ParticlesData Particles;

    // SimpleTextAnimData and ParticlesData have their own Visit with their own checks, so only the
    // outer names appear here. Particles is visited even while IsSpawnParticles is false.
    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("AnimMode", AnimMode);
        i_V.Optional("SimpleTextAnimMode", SimpleTextAnimMode);
        i_V.Optional("SizeMultiplier", SizeMultiplier);
        i_V.Optional("IsSpawnParticles", IsSpawnParticles);
        i_V.Optional("Particles", Particles);
    }
};
} // namespace KestruneSDKSlim::Collectable
