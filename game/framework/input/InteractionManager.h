#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class RateUsPopUp;
struct RateUsPopupSchema;

// Holds the rate-us popup for the other managers.
class InteractionManager : public Engine::Component
{
public:
    RateUsPopUp* RateUsPopup = nullptr;
    // The look chosen at authoring time.
    const RateUsPopupSchema* SelectedSchema = nullptr;

    void ShowRateUsPopup();
    void CloseRateUsPopup();
    // Hands the chosen look to the popup.
    void onSelectedSchema();
};
} // namespace KestruneSDKSlim
