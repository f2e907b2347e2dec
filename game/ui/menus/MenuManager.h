#pragma once

#include "game/ui/MenuManagerBase.h"

namespace KestruneSDKSlim
{
// The game's menu manager: opens "Screen_Welcome" at start unless it is open already.
class MenuManager : public MenuManagerBase
{
public:
    static constexpr const char* k_WelcomeScreenName = "Screen_Welcome";

protected:
    void Start() override;
};
} // namespace KestruneSDKSlim
