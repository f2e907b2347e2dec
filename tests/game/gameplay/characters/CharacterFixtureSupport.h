/*
 * Two scoped recorders for game events: each subscribes when constructed and unsubscribes when
 * destroyed. As locals of a test body they are gone before TearDown destroys the world.
 */
#pragma once

#include "CharacterFixture.h"
#include "engine/core/Event.h"
#include "game/gameplay/characters/Character.h"

#include <functional>
#include <vector>

namespace CharacterTests
{
// Counts raises of a parameterless game-loop event while alive.
class EventCount
{
public:
    explicit EventCount(Engine::EventSink<> i_Event) : m_Event(i_Event)
    {
        // The handler captures this object's address, so the object must stay where it is until
        // the destructor removes the handler.
        m_Token = m_Event.Subscribe([this] { ++Count; });
    }
    ~EventCount() { m_Event.Unsubscribe(m_Token); }
    int Count = 0;

private:
    Engine::EventSink<> m_Event;
    Engine::EventToken m_Token;
};

// Every death request, in order.
class DeathRequests
{
public:
    DeathRequests()
    {
        m_Token = KestruneSDKSlim::Character::OnDie().Subscribe(
            [this](KestruneSDKSlim::Character& i_Character) { Requests.push_back(&i_Character); });
    }
    ~DeathRequests() { KestruneSDKSlim::Character::OnDie().Unsubscribe(m_Token); }
    // Compares addresses, so it counts requests from this very character. A request is not yet a
    // death: a refused one is counted too, as when green returns before the player's shot.
    int CountFor(const KestruneSDKSlim::Character& i_Character) const
    {
        int n = 0;
        for (const KestruneSDKSlim::Character* c : Requests)
            n += c == &i_Character ? 1 : 0;
        return n;
    }
    std::vector<const KestruneSDKSlim::Character*> Requests;

private:
    Engine::EventToken m_Token;
};
} // namespace CharacterTests
