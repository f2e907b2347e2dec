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
// manager recolours those shared materials, so its changes show on every platform at once. Each
// role also shows a mark laid on the platform (a ring on a target, a cross on a red one) whose
// shared material the level manager lights with the highlight, so no colour is needed to tell
// the roles apart.
class Platform : public Engine::Component
{
public:
    bool IsTarget() const { return m_IsTarget; }
    Engine::Vector3 StartPosition() const { return m_StartPosition; }
    Engine::Quaternion StartRotation() const { return m_StartRotation; }
    Engine::MeshRenderer* PlatformRenderer() const { return m_PlatformRenderer; }
    Engine::Rigidbody* GetRigidbody() const { return m_Rigidbody; }
    Engine::Collider* GetCollider() const { return m_Collider; }
    Engine::GameObject* TargetMark() const { return m_TargetMark; }
    Engine::GameObject* WrongMark() const { return m_WrongMark; }

    // The first renderer and collider of the hierarchy, the object's own rigid body and the marks
    // "Target Mark" and "Wrong Mark" among the descendants (either may be absent).
    void SetRefs();
    // Scene-set: the shared target, red-highlight and block materials.
    void SetMaterials(Engine::Material* i_CorrectMaterial, Engine::Material* i_WrongMaterial,
                      Engine::Material* i_BlockMaterial);

    // Places the platform at (i_XPosition, 0, i_YPosition), unrotated, held in place, with no
    // mark until it is given a role.
    void Initlialize(float i_XPosition, float i_YPosition);
    void SetHighlight(bool i_IsHighlight);
    // The image is not shown; only the target flag is taken.
    void SetImage(std::string_view i_Image, bool i_IsTarget);
    // A non-target platform is let go to fall; a target stays.
    void FallIfNotTarget();
    // Held in place again and unrotated; the position is left where it is.
    void ResetIfNotTarget();

    static constexpr const char* k_TargetMarkName = "Target Mark";
    static constexpr const char* k_WrongMarkName = "Wrong Mark";

protected:
    void Awake() override;

private:
    Engine::MeshRenderer* m_PlatformRenderer = nullptr;
    Engine::Rigidbody* m_Rigidbody = nullptr;
    Engine::Collider* m_Collider = nullptr;
    Engine::GameObject* m_TargetMark = nullptr;
    Engine::GameObject* m_WrongMark = nullptr;
    Engine::Material* m_CorrectMaterial = nullptr;
    Engine::Material* m_WrongMaterial = nullptr;
    Engine::Material* m_BlockMaterial = nullptr;
    bool m_IsTarget = false;
    Engine::Vector3 m_StartPosition{0.0f};
    Engine::Quaternion m_StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace KestruneSDKSlim
