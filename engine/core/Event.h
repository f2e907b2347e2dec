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

template <typename... Args> class EventSink;
class ScopedSubscription;

// A typed multicast event. Listeners run synchronously, in subscription order. During a raise a
// listener may unsubscribe itself or any other listener (the removed ones are not called later in
// that raise), subscribe new listeners (first called at the next raise), raise the event again, or
// destroy the object that owns the event: the listener list is kept alive until the raise returns.
//
// The owner keeps its Event private and hands out an EventSink, so only the owner raises.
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

    size_t ListenerCount() const
    {
        size_t n = 0;
        for (const auto& e : m_State->Entries)
            n += e.Id != 0 ? 1 : 0;
        return n;
    }

    // Drops every listener, other parties' included: the owner's call.
    void Clear()
    {
        for (auto& e : m_State->Entries)
            e.Id = 0;
        if (m_State->RaiseDepth == 0)
            m_State->Compact();
    }

private:
    friend class ScopedSubscription;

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

    std::shared_ptr<State> m_State;
};

// The side of an event that everyone else sees: subscribe and unsubscribe, never raise. Owners
// return one by value from their OnX() accessor. It refers to the event like a reference does, so
// keep the token or a ScopedSubscription, not the sink.
template <typename... Args> class EventSink
{
public:
    using Listener = typename Event<Args...>::Listener;

    EventSink(Event<Args...>& i_Event) : m_Event(&i_Event) {}

    EventToken Subscribe(Listener i_Listener) const { return m_Event->Subscribe(std::move(i_Listener)); }
    void Unsubscribe(EventToken& io_Token) const { m_Event->Unsubscribe(io_Token); }
    size_t ListenerCount() const { return m_Event->ListenerCount(); }

private:
    friend class ScopedSubscription;
    Event<Args...>* m_Event;
};

// Unsubscribes on destruction; safe when the event has already gone.
class ScopedSubscription
{
public:
    ScopedSubscription() = default;
    template <typename... Args>
    ScopedSubscription(EventSink<Args...> i_Sink, typename EventSink<Args...>::Listener i_Fn)
    {
        Event<Args...>& event = *i_Sink.m_Event;
        const EventToken token = event.Subscribe(std::move(i_Fn));
        std::weak_ptr<typename Event<Args...>::State> weak = event.m_State;
        m_Release = [weak, id = token.Value]()
        {
            if (auto state = weak.lock())
                state->Remove(id);
        };
    }
    // For an owner subscribing to its own event.
    template <typename... Args>
    ScopedSubscription(Event<Args...>& i_Event, typename Event<Args...>::Listener i_Fn)
        : ScopedSubscription(EventSink<Args...>(i_Event), std::move(i_Fn))
    {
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
