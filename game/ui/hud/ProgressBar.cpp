/*
 * Switches a bar's object on and off and writes the progress to its image fill unclamped, so 0.25
 * inverted becomes 0.75.
 */
#include "game/ui/hud/ProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace KestruneSDKSlim
{
void ProgressBar::Open()
{
    GetGameObject().SetActive(true);
}

void ProgressBar::Close()
{
    GetGameObject().SetActive(false);
}

void ProgressBar::SetProgress(float i_Progress)
{
    if (ProgressBarImage)
        ProgressBarImage->FillAmount = InvertProgress ? 1.0f - i_Progress : i_Progress;
}
} // namespace KestruneSDKSlim
