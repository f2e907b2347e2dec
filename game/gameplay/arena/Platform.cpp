/*
 * Gives a grid cell its place, its look and its fall. Initlialize sets the start pose,
 * SetHighlight or SetImage decides whether the cell is a target, FallIfNotTarget acts on that
 * flag, and ResetIfNotTarget makes the body kinematic again for the next round.
 */
#include "game/gameplay/arena/Platform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/config/GameConfig.h"

namespace KestruneSDKSlim
{
namespace
{
void ShowMark(Engine::GameObject* i_Mark, bool i_Shown)
{
    if (i_Mark)
        i_Mark->SetActive(i_Shown);
}
} // namespace

void Platform::Awake()
{
    SetRefs();
}

void Platform::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    m_PlatformRenderer = self.GetComponentInChildren<Engine::MeshRenderer>(true);
    m_Rigidbody = self.GetComponent<Engine::Rigidbody>();
    m_Collider = self.GetComponentInChildren<Engine::Collider>(true);
    m_TargetMark = self.FindDescendant(k_TargetMarkName);
    m_WrongMark = self.FindDescendant(k_WrongMarkName);
}

// Only stores the materials; a platform shows them from its next SetHighlight, so this has to come
// first.
void Platform::SetMaterials(Engine::Material* i_CorrectMaterial, Engine::Material* i_WrongMaterial,
                            Engine::Material* i_BlockMaterial)
{
    m_CorrectMaterial = i_CorrectMaterial;
    m_WrongMaterial = i_WrongMaterial;
    m_BlockMaterial = i_BlockMaterial;
}

void Platform::Initlialize(float i_XPosition, float i_YPosition)
{
    m_StartPosition = Engine::Vector3(i_XPosition, 0.0f, i_YPosition);
    m_StartRotation = Engine::k_QuaternionIdentity;
    GetTransform().SetPosition(m_StartPosition);
    GetTransform().SetRotation(m_StartRotation);
    // A kinematic body is not moved by gravity or contacts, which holds the platform in place
    // until FallIfNotTarget releases it.
    if (m_Rigidbody)
        m_Rigidbody->SetKinematic(true);
    m_IsTarget = false;
    ShowMark(m_TargetMark, false);
    ShowMark(m_WrongMark, false);
}

void Platform::SetHighlight(bool i_IsHighlight)
{
    // Decides the look of a non-target only: red material and wrong mark when set, plain block
    // material and no mark when not. A target gets the correct material and its ring either way.
    const bool useRed = GameConfig::Instance()->Customization.PlatformParameters.IsUseRedHighliight;
    if (m_PlatformRenderer)
        m_PlatformRenderer->SetSharedMaterial(i_IsHighlight ? m_CorrectMaterial
                                              : useRed      ? m_WrongMaterial
                                                            : m_BlockMaterial);
    ShowMark(m_TargetMark, i_IsHighlight);
    ShowMark(m_WrongMark, !i_IsHighlight && useRed);
    m_IsTarget = i_IsHighlight;
}

void Platform::SetImage(std::string_view, bool i_IsTarget)
{
    m_IsTarget = i_IsTarget;
}

void Platform::FallIfNotTarget()
{
    // Depends on the flag from the last SetHighlight or SetImage, so the role must be given before
    // the fall.
    if (!m_IsTarget && m_Rigidbody)
        m_Rigidbody->SetKinematic(false);
}

// Runs whatever the flag says and clears it, so a platform that was a target needs a new role to
// stay up in the next fall. Material and marks remain as SetHighlight left them.
void Platform::ResetIfNotTarget()
{
    if (m_Rigidbody)
        m_Rigidbody->SetKinematic(true);
    GetTransform().SetRotation(m_StartRotation);
    m_IsTarget = false;
}
} // namespace KestruneSDKSlim
