/*
 * Finds the caption, doll, red area and guards below the billboard's object when it awakes, and
 * lets its owner place the board at a given z with x and y at zero. The guard list is emptied
 * before each search, so SetRefs can be repeated.
 */
#include "game/gameplay/arena/Billboard.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/arena/Doll.h"
#include "game/gameplay/arena/Guard.h"
#include "game/gameplay/arena/RedArea.h"

namespace KestruneSDKSlim
{
void Billboard::Awake()
{
    SetRefs();
}

void Billboard::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    m_Text = self.FindDescendant(k_TextName);
    m_Doll = self.GetComponentInChildren<KestruneSDKSlim::Doll>(true);
    m_RedArea = self.GetComponentInChildren<KestruneSDKSlim::RedArea>(true);
    m_Guards.clear();
    self.GetComponentsInChildren<Guard>(m_Guards, true);
}

void Billboard::Initialize(float i_ZPosition)
{
    GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, i_ZPosition));
}
} // namespace KestruneSDKSlim
