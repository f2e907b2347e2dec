#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
class ExtendedButton;

// On-screen buttons for the game loop's debug steps (complete, fail, reset, ...): each button
// runs the debug hook of its object's name through the shortcuts registry.
class GameLoopButtons : public Engine::Component
{
public:
    // The buttons among the descendants, set up when enabled.
    const std::vector<ExtendedButton*>& Buttons() const { return m_Buttons; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<ExtendedButton*> m_Buttons;
};
} // namespace KestruneSDKSlim
