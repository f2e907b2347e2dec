/*
 * Forwards the show, close and look-selection calls to the rate-us popup, and does nothing while
 * none is set.
 */
#include "game/framework/input/InteractionManager.h"

#include "game/ui/rateus/RateUsPopUp.h"

namespace KestruneSDKSlim
{
void InteractionManager::ShowRateUsPopup()
{
    if (RateUsPopup)
        RateUsPopup->ShowRateUs();
}

void InteractionManager::CloseRateUsPopup()
{
    if (RateUsPopup)
        RateUsPopup->CloseRateUs();
}

void InteractionManager::onSelectedSchema()
{
    if (!RateUsPopup)
        return;
    // Assigned before the call, which takes no argument of its own.
    RateUsPopup->SelectedSchema = SelectedSchema;
    RateUsPopup->OnSelectedSchema();
}
} // namespace KestruneSDKSlim
