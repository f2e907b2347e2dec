#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace KestruneSDKSlim
{
class PreviewSelector;
class Skin;
} // namespace KestruneSDKSlim

namespace StillStanding
{
// Sits on the shop's preview element: while the element is on (the shop screen shows), the
// preview stage is on, and off otherwise, so the arena's frames pay nothing for it. Every model
// the stage's selector puts on is fitted to the stage: drawn on the preview layer only, and its
// body kinematic, so it turns with the stage instead of falling.
class PreviewStage : public Engine::Component
{
public:
    // Shows the stage at once when this component is already on.
    void SetStage(Engine::GameObject& i_Stage, KestruneSDKSlim::PreviewSelector& i_Selector);
    Engine::GameObject* Stage() const { return m_Stage.Get(); }

    static void FitToStage(KestruneSDKSlim::Skin& i_Skin);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    Engine::Handle<Engine::GameObject> m_Stage;
    Engine::Handle<KestruneSDKSlim::PreviewSelector> m_Selector;
    Engine::EventToken m_SelectedToken;
};
} // namespace StillStanding
