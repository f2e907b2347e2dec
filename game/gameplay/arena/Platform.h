#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <string_view>

namespace Engine
{
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
} // namespace Engine

namespace KestruneSDKSlim
{
// One cell of the arena grid. A target wears the shared green-highlight material; any other
// platform the red-highlight one when red highlighting is on, else the plain block one. The level
// manager recolours those shared materials, so its changes show on every platform at once.
class Platform : public Engine::Component
{
public:
    bool IsTarget() const { return m_IsTarget; }
    Engine::Vector3 StartPosition() const { return m_StartPosition; }
    Engine::Quaternion StartRotation() const { return m_StartRotation; }
    Engine::MeshRenderer* PlatformRenderer() const { return m_PlatformRenderer; }
    Engine::Rigidbody* GetRigidbody() const { return m_Rigidbody; }
    Engine::Collider* GetCollider() const { return m_Collider; }

    // The first renderer and collider of the hierarchy and the object's own rigid body.
    void SetRefs();
    // Scene-set: the shared target, red-highlight and block materials.
    void SetMaterials(Engine::Material* i_CorrectMaterial, Engine::Material* i_WrongMaterial,
                      Engine::Material* i_BlockMaterial);

    // Places the platform at (i_XPosition, 0, i_YPosition), unrotated, held in place.
    void Initlialize(float i_XPosition, float i_YPosition);
    void SetHighlight(bool i_IsHighlight);
    // The image is not shown; only the target flag is taken.
    void SetImage(std::string_view i_Image, bool i_IsTarget);
    // A non-target platform is let go to fall; a target stays.
    void FallIfNotTarget();
    // Held in place again and unrotated; the position is left where it is.
    void ResetIfNotTarget();

protected:
    void Awake() override;

private:
    Engine::MeshRenderer* m_PlatformRenderer = nullptr;
    Engine::Rigidbody* m_Rigidbody = nullptr;
    Engine::Collider* m_Collider = nullptr;
    Engine::Material* m_CorrectMaterial = nullptr;
    Engine::Material* m_WrongMaterial = nullptr;
    Engine::Material* m_BlockMaterial = nullptr;
    bool m_IsTarget = false;
    Engine::Vector3 m_StartPosition{0.0f};
    Engine::Quaternion m_StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace KestruneSDKSlim
