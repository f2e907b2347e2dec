/*
 * Swaps an intact model for loose pieces and throws them outwards. SetRefs finds both models by
 * name and records the pieces with their resting positions; Awake does the recording itself if the
 * list is still empty. Explode relies on that record to put the pieces back before pushing them,
 * so the same object can blow up again after ResetObject.
 */
#include "game/gameplay/triggers/ExplodingObjectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace KestruneSDKSlim
{
void ExplodingObjectBase::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    Model = self.FindDescendant(k_ModelName);
    ExplodedModel = self.FindDescendant(k_ExplodedModelName);
    BuildPieces();
}

void ExplodingObjectBase::BuildPieces()
{
    // Both lists are cleared and filled together, because Explode pairs them by index: position i
    // belongs to piece i.
    ExplodedModelPieces.clear();
    ExplodedModelPiecesPos.clear();
    if (!ExplodedModel)
        return;
    for (Engine::GameObject* piece : ExplodedModel->Children())
    {
        m_DummyPiece = piece->GetComponent<Engine::Rigidbody>();
        if (!m_DummyPiece)
            m_DummyPiece = &piece->AddComponent<Engine::Rigidbody>();
        // Held kinematic so that physics leaves the piece in place until Explode lets it go.
        m_DummyPiece->SetKinematic(true);
        ExplodedModelPieces.push_back(m_DummyPiece);
        ExplodedModelPiecesPos.push_back(piece->GetTransform().LocalPosition());
    }
    m_DummyPiece = nullptr;
}

void ExplodingObjectBase::Awake()
{
    if (!Model || !ExplodedModel)
        return;
    Model->SetActive(true);
    ExplodedModel->SetActive(false);
    if (ExplodedModelPieces.empty())
        BuildPieces();
}

void ExplodingObjectBase::Explode(Engine::Vector3 i_ExplosionCenter)
{
    if (!ExplodedModel)
        return;
    if (Model)
        Model->SetActive(false);
    ExplodedModel->SetActive(true);
    Engine::Random& random = Engine::Random::Global();
    for (size_t i = 0; i < ExplodedModelPieces.size(); ++i)
    {
        m_DummyPiece = ExplodedModelPieces[i];
        Engine::Transform& transform = m_DummyPiece->GetTransform();
        // ResetObject only hides the pieces, so they still lie where the last explosion left them
        // and must be put back first.
        transform.SetLocalPosition(ExplodedModelPiecesPos[i]);
        transform.SetLocalRotation(Engine::k_QuaternionIdentity);
        // Motion left from an earlier explosion would otherwise add to the new impulses.
        m_DummyPiece->SetVelocity(Engine::Vector3(0.0f));
        m_DummyPiece->SetAngularVelocity(Engine::Vector3(0.0f));
        // Must come before the pushes below, since forces do not move a kinematic body.
        m_DummyPiece->SetKinematic(false);
        const float force = ExplosionForceRange.Draw(random);
        const float upwards = ExplosionUpModifierRange.Draw(random);
        m_DummyPiece->AddExplosionForce(force, i_ExplosionCenter, ExplosionRadius, upwards,
                                        Engine::eForceMode::Impulse);
        m_DummyPiece->AddForce(Engine::Vector3(random.Range(-HorizontalForce, HorizontalForce), 0.0f, 0.0f),
                               Engine::eForceMode::Impulse);
        // Drawn into locals because C++ leaves the evaluation order of arguments open; this keeps
        // the random draws in x, y, z order.
        const float x = random.Range(-Torque, Torque);
        const float y = random.Range(-Torque, Torque);
        const float z = random.Range(-Torque, Torque);
        m_DummyPiece->AddTorque(Engine::Vector3(x, y, z), Engine::eForceMode::Impulse);
    }
    m_DummyPiece = nullptr;
}

void ExplodingObjectBase::ResetObject()
{
    if (Model)
        Model->SetActive(true);
    if (ExplodedModel)
        ExplodedModel->SetActive(false);
}

void ExplodingObjectBase::OnDisable()
{
    ResetObject();
}

void ExplodingObjectBase::OnCoreLoop_Reset()
{
    ResetObject();
}
} // namespace KestruneSDKSlim
