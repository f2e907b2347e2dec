#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace Engine
{
// Names one listener of one event; 0 is "no subscription".
struct EventToken
{
    uint64_t Value = 0;
    explicit operator bool() const { return Value != 0; }
};

// A typed multicast event. Listeners run synchronously, in subscription order. During a raise a
// listener may unsubscribe itself or any other listener (the removed ones are not called later in
// that raise), subscribe new listeners (first called at the next raise), raise the event again, or
// destroy the object that owns the event: the listener list is kept alive until the raise returns.
template <typename... Args> class Event
{
public:
    using Listener = std::function<void(Args...)>;

    Event() : m_State(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Listener i_Listener)
    {
        const EventToken token{m_State->NextId++};
        m_State->Entries.push_back({token.Value, std::move(i_Listener), m_State->RaiseDepth > 0});
        return token;
    }

    void Unsubscribe(EventToken& io_Token)
    {
        if (io_Token)
            m_State->Remove(io_Token.Value);
        io_Token = {};
    }

    void Raise(Args... i_Args) const
    {
        std::shared_ptr<State> state = m_State; // survives the owner's destruction inside a listener
        ++state->RaiseDepth;
        const size_t count = state->Entries.size();
        for (size_t i = 0; i < count; ++i)
        {
            // Entries live in a deque: appends during the loop do not move the ones we call.
            auto& entry = state->Entries[i];
            if (entry.Id != 0 && !entry.AddedDuringRaise)
                entry.Fn(i_Args...);
        }
        if (--state->RaiseDepth == 0)
            state->Compact();
    }

    void operator()(Args... i_Args) const { Raise(i_Args...); }

    size_t ListenerCount() const
    {
        size_t n = 0;
        for (const auto& e : m_State->Entries)
            n += e.Id != 0 ? 1 : 0;
        return n;
    }

    void Clear()
    {
        for (auto& e : m_State->Entries)
            e.Id = 0;
        if (m_State->RaiseDepth == 0)
            m_State->Compact();
    }

    // Weak access for scoped subscriptions that may outlive the event.
    struct State
    {
        struct Entry
        {
            uint64_t Id;
            Listener Fn;
            bool AddedDuringRaise;
        };
        std::deque<Entry> Entries;
        uint64_t NextId = 1;
        int RaiseDepth = 0;

        void Remove(uint64_t i_Id)
        {
            for (auto& e : Entries)
                if (e.Id == i_Id)
                {
                    e.Id = 0;
                    break;
                }
            if (RaiseDepth == 0)
                Compact();
        }

        void Compact()
        {
            std::erase_if(Entries, [](const Entry& e) { return e.Id == 0; });
            for (auto& e : Entries)
                e.AddedDuringRaise = false;
        }
    };

    std::weak_ptr<State> WeakState() const { return m_State; }

private:
    std::shared_ptr<State> m_State;
};

// Unsubscribes on destruction; safe when the event has already gone.
class ScopedSubscription
{
public:
    ScopedSubscription() = default;
    template <typename... Args> ScopedSubscription(Event<Args...>& i_Event, typename Event<Args...>::Listener i_Fn)
    {
        const EventToken token = i_Event.Subscribe(std::move(i_Fn));
        auto weak = i_Event.WeakState();
        m_Release = [weak, id = token.Value]() {
            if (auto state = weak.lock())
                state->Remove(id);
        };
    }
    ScopedSubscription(ScopedSubscription&& o) noexcept : m_Release(std::exchange(o.m_Release, nullptr)) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            m_Release = std::exchange(o.m_Release, nullptr);
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset()
    {
        if (m_Release)
            std::exchange(m_Release, nullptr)();
    }
    bool IsActive() const { return static_cast<bool>(m_Release); }

private:
    std::function<void()> m_Release;
};
} // namespace Engine
