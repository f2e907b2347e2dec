#pragma once

#include "game/ui/MenuManagerBase.h"

namespace KestruneSDKSlim
{
// The game's menu manager: opens "Screen_Welcome" at start unless it is open already, and offers
// the developer shortcut "GDPR" that opens the consent screen, or closes it when open.
class MenuManager : public MenuManagerBase
{
public:
    static constexpr const char* k_WelcomeScreenName = "Screen_Welcome";
    static constexpr const char* k_ConsentScreenName = "Screen_GDPR";
    static constexpr const char* k_ConsentShortcutName = "GDPR";

    void ToggleConsentScreen();

protected:
    void Start() override;
    void OnDisable() override;
};
} // namespace KestruneSDKSlim
