/*
 * Records the given state and activates the matching image's object while deactivating the other,
 * skipping an image left unset.
 */
#include "game/ui/buttons/ImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace KestruneSDKSlim
{
void ImageToggle::Set(bool i_State)
{
    m_State = i_State;
    if (OffImage)
        OffImage->GetGameObject().SetActive(!i_State);
    if (OnImage)
        OnImage->GetGameObject().SetActive(i_State);
}
} // namespace KestruneSDKSlim
