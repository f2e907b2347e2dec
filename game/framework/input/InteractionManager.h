#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class RateUsPopUp;
class RateUsPopupSchema;

// Holds the rate-us popup for the other managers.
class InteractionManager : public Engine::Component
{
public:
    RateUsPopUp* RateUsPopup = nullptr;
    // The look chosen at authoring time.
    const RateUsPopupSchema* SelectedSchema = nullptr;

    // Templates so that this header needs only the popup's declaration: the body compiles where
    // it is called, next to the popup's own header.
    template <typename TPopup = RateUsPopUp> void ShowRateUsPopup()
    {
        if (TPopup* popup = RateUsPopup)
            popup->ShowRateUs();
    }
    template <typename TPopup = RateUsPopUp> void CloseRateUsPopup()
    {
        if (TPopup* popup = RateUsPopup)
            popup->CloseRateUs();
    }
};
} // namespace KestruneSDKSlim
