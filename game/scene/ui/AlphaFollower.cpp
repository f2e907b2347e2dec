/*
 * Copies the source graphic's alpha to the target in every late update, once both are set.
 */
#include "game/scene/ui/AlphaFollower.h"

#include "engine/ui/Graphic.h"

namespace StillStanding
{
void AlphaFollower::LateUpdate()
{
    if (Source && Target)
        Target->SetAlpha(Source->Alpha());
}
} // namespace StillStanding
