#pragma once

#include "game/framework/config/eCollectableType.h"

namespace Engine
{
class Image;
}

namespace KestruneSDKSlim::Collectable
{
// Gives i_Image the picture of the type (CollectableData's CollectableSprite): its shape and tint.
void ApplyCollectableSprite(Engine::Image& i_Image, eCollectableType i_Type);
} // namespace KestruneSDKSlim::Collectable
