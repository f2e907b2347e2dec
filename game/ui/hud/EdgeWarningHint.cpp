#include "game/ui/hud/EdgeWarningHint.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/arena/GridEdge.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace KestruneSDKSlim
{
// After the camera brain has posed the camera for the frame, so the arrow matches the picture.
EdgeWarningHint::EdgeWarningHint()
{
    SetExecutionOrder(Engine::CameraBrain::k_ExecutionOrder + 1);
}

void EdgeWarningHint::Awake()
{
    SetRefs();
}

void EdgeWarningHint::SetRefs()
{
    m_Hint = GetGameObject().FindDescendant(k_HintName);
    m_Arrow = m_Hint ? m_Hint->FindDescendant(k_ArrowName) : nullptr;
}

void EdgeWarningHint::LateUpdate()
{
    if (!m_Hint)
        return;
    // The rim decides when to warn (only while playing, only at the outer border).
    const GridEdge* edge = GridEdge::FindInstance();
    const LevelManager* level = LevelManager::Instance();
    const Player* player = level ? level->Player() : nullptr;
    const bool shown = edge && edge->IsWarning() && player;
    if (m_Hint->ActiveSelf() != shown)
        m_Hint->SetActive(shown);
    if (!shown)
        return;
    const CameraManager* cameras = CameraManager::Instance();
    const Engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    if (!camera)
        return;
    const Engine::Vector3 feet = player->BodyPosition();
    const Engine::Vector3 from = camera->WorldToScreenPoint(Engine::Vector3(feet.x, 0.0f, feet.z));
    const Engine::Vector3 to = camera->WorldToScreenPoint(edge->NearestBorderPoint());
    const Engine::Vector2 along(to.x - from.x, to.y - from.y);
    // Behind the camera the points mean nothing; on the border itself there is no way to point.
    if (from.z > 0.0f && to.z > 0.0f && glm::length(along) > 1.0f)
        m_Direction = glm::normalize(along);
    if (m_Arrow)
        m_Arrow->GetTransform().SetLocalRotation(
            glm::angleAxis(std::atan2(m_Direction.y, m_Direction.x) - glm::half_pi<float>(),
                           Engine::Vector3(0.0f, 0.0f, 1.0f)));
    place(Engine::Vector2(from.x, from.y), from.z > 0.0f);
}

// Hangs under the player's feet, clear of the marker over the head, and never leaves the screen.
void EdgeWarningHint::place(Engine::Vector2 i_Feet, bool i_IsInFront)
{
    Engine::RectTransform* rect = m_Hint->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!rect || !canvas)
        return;
    const float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const Engine::Vector2 size = canvas->Size();
    const Engine::Vector2 half = rect->SizeDelta / 2.0f;
    Engine::Vector2 at = i_IsInFront ? i_Feet / scale - Engine::Vector2(0.0f, BelowFeet + half.y)
                                     : Engine::Vector2(size.x / 2.0f, size.y / 2.0f);
    at.x = std::clamp(at.x, half.x, std::max(half.x, size.x - half.x));
    at.y = std::clamp(at.y, half.y, std::max(half.y, size.y - half.y));
    rect->AnchoredPosition = at;
}
} // namespace KestruneSDKSlim
