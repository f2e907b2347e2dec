/*
 * Sets an icon's sprite and colour from the configured look of its collectable type, with a circle
 * for a shape name it does not know.
 */
#include "game/economy/collectables/CollectableSprite.h"

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/framework/config/GameConfig.h"

namespace KestruneSDKSlim::Collectable
{
void ApplyCollectableSprite(Engine::Image& i_Image, eCollectableType i_Type)
{
    const CollectableData::SpriteLook& look =
        GameConfig::Required().HUD.Collectable(i_Type).CollectableSprite;
    Engine::ProceduralSprites& sprites = Engine::ProceduralSprites::Shared();
    if (look.Shape == "Ring")
        i_Image.Sprite = sprites.Ring(0.2f);
    else if (look.Shape == "RoundedRect")
        i_Image.Sprite = sprites.RoundedRect(0.25f);
    else
        i_Image.Sprite = sprites.Circle();
    // Alpha stays as the caller had it, so recolouring does not undo a fade.
    const float alpha = i_Image.Tint.a;
    i_Image.Tint = look.Tint;
    i_Image.Tint.a = alpha;
}
} // namespace KestruneSDKSlim::Collectable
