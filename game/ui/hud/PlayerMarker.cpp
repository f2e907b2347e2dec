/*
 * Pins a marker above the player's head by projecting a world point to the screen each late frame.
 * LateUpdate first decides whether the marker may show, then switches its object on a change, and
 * finally moves its rect while it is visible. The fill's colour follows the selected skin and is
 * read at the moment the marker appears.
 */
#include "game/ui/hud/PlayerMarker.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"

namespace KestruneSDKSlim
{
// After the camera brain has posed the camera for the frame, so the ring never trails the head.
PlayerMarker::PlayerMarker()
{
    SetExecutionOrder(Engine::CameraBrain::k_ExecutionOrder + 1);
}

void PlayerMarker::Awake()
{
    SetRefs();
}

void PlayerMarker::SetRefs()
{
    m_Marker = GetGameObject().FindDescendant(k_MarkerName);
    // The fill is searched for under the marker and stays null without one.
    m_Fill = m_Marker ? m_Marker->FindDescendantComponent<Engine::Image>(k_FillName) : nullptr;
}

void PlayerMarker::LateUpdate()
{
    if (!m_Marker)
        return;
    const GameManager* game = GameManager::Instance();
    const LevelManager* level = LevelManager::Instance();
    const Player* player = level ? level->Player() : nullptr;
    const CameraManager* cameras = CameraManager::Instance();
    const Engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    // The player and camera checks belong to this flag, so the projection below can use both
    // pointers without testing them again.
    const bool playing = game && game->GameState == eGameState::Playing && player && !player->IsDead() && camera;
    Engine::Vector3 screen(0.0f);
    if (playing)
    {
        const Engine::Vector3 feet = player->BodyPosition();
        // The point is raised from the body position in world space, so its distance on the screen
        // shrinks as the camera moves away.
        screen = camera->WorldToScreenPoint(feet + Engine::Vector3(0.0f, HeightAboveFeet, 0.0f));
    }
    // Behind the camera the point means nothing.
    const bool shown = playing && screen.z > 0.0f;
    // Acting on changes alone keeps the shop lookup below from running every frame.
    if (m_Marker->ActiveSelf() != shown)
    {
        m_Marker->SetActive(shown);
        // The skin only changes in the shop, between levels: its colour is taken as the marker shows.
        if (shown && m_Fill)
            if (const Shop::ItemData* worn = Shop::ShopManager::GetSelectedItem(Shop::eItemType::Skin);
                worn && worn->Look)
                m_Fill->Tint = worn->Look->ShirtColor;
    }
    if (!shown)
        return;
    if (Engine::RectTransform* rect = m_Marker->GetComponent<Engine::RectTransform>())
    {
        const Engine::Canvas* canvas = rect->GetCanvas();
        const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        // Screen pixels become canvas units: x = 900 at scale 1.5 lands at 600, while a missing
        // canvas or a scale that is not positive counts as 1.
        rect->AnchoredPosition = Engine::Vector2(screen.x, screen.y) / scale;
    }
}
} // namespace KestruneSDKSlim
