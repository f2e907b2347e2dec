#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/framework/config/MinMaxRange.h"

#include <memory>
#include <vector>

namespace Engine
{
class AudioClip;
class GameObject;
class Rigidbody;
} // namespace Engine

namespace KestruneSDKSlim
{
// An object that swaps its intact model for a set of loose pieces and blows them apart.
class ExplodingObjectBase : public Engine::Component
{
public:
    Engine::GameObject* Model = nullptr;
    Engine::GameObject* ExplodedModel = nullptr;
    std::vector<Engine::Rigidbody*> ExplodedModelPieces;
    std::vector<Engine::Vector3> ExplodedModelPiecesPos;
    MinMaxRange ExplosionForceRange;
    MinMaxRange ExplosionUpModifierRange;
    float HorizontalForce = 0.0f;
    float Torque = 0.0f;
    float ExplosionRadius = 0.0f;
    // Kept with the object; not played.
    std::shared_ptr<Engine::AudioClip> ExplosionSound;

    static constexpr const char* k_ModelName = "Model";
    static constexpr const char* k_ExplodedModelName = "Exploded Model";

    virtual void SetRefs();
    virtual void Explode(Engine::Vector3 i_ExplosionCenter);
    virtual void ResetObject();
    virtual void OnCoreLoop_Reset();

protected:
    void Start() override {}
    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override;

private:
    void BuildPieces();

    Engine::Rigidbody* m_DummyPiece = nullptr;
};
} // namespace KestruneSDKSlim
