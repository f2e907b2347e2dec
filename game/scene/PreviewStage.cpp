/*
 * Runs the preview stage in step with this component, and moves each model its selector reports
 * onto the preview layer. SetStage stores the two references and Show does the work, reached from
 * SetStage or OnEnable, whichever finds both references set and the component on.
 */
#include "game/scene/PreviewStage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/gameplay/skins/PreviewSelector.h"
#include "game/gameplay/skins/Skin.h"
#include "game/scene/templates/PhysicsLayers.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;

void PreviewStage::SetStage(Engine::GameObject& i_Stage, PreviewSelector& i_Selector)
{
    m_Stage = &i_Stage;
    m_Selector = &i_Selector;
    if (IsActiveAndEnabled())
        Show();
}

void PreviewStage::FitToStage(Skin& i_Skin)
{
    // Only the drawn parts change layer: the bones and the body keep their physics layers.
    for (Engine::SkinnedMeshRenderer* renderer : i_Skin.Renderers())
        renderer->GetGameObject().SetLayer(k_PreviewLayer);
    if (Engine::WorldText* number = i_Skin.NumberText())
        number->GetGameObject().SetLayer(k_PreviewLayer);
    if (Engine::Rigidbody* body = i_Skin.Body())
        body->SetKinematic(true);
}

void PreviewStage::OnEnable()
{
    Show();
}

void PreviewStage::Show()
{
    PreviewSelector* selector = m_Selector.Get();
    Engine::GameObject* stage = m_Stage.Get();
    if (!selector || !stage)
        return;
    // Before the stage comes on: its selector dresses the model as it wakes.
    selector->OnSelected().Unsubscribe(m_SelectedToken);
    // The old token was dropped just before, so reaching Show twice, from SetStage and then
    // OnEnable, still leaves one subscription.
    m_SelectedToken = selector->OnSelected().Subscribe([](Skin& i_Skin) { FitToStage(i_Skin); });
    // A model put on before this subscription sent no event here, so it is fitted directly.
    if (Skin* worn = selector->SelectedSkin())
        FitToStage(*worn);
    stage->SetActive(true);
}

void PreviewStage::OnDisable()
{
    if (Engine::GameObject* stage = m_Stage.Get())
        stage->SetActive(false);
    if (PreviewSelector* selector = m_Selector.Get())
        selector->OnSelected().Unsubscribe(m_SelectedToken);
}
} // namespace StillStanding
