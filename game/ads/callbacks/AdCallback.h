#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace KestruneSDKSlim
{
// One callback of an ad record: any number of listeners, called in the order added. Unlike an
// engine event it is a value: a copy holds the listeners of the original at that moment and goes
// its own way, which is how a request's record takes over the global listeners.
template <typename... Args> class AdCallback
{
public:
    using Listener = std::function<void(Args...)>;

    Engine::EventToken Add(Listener i_Listener)
    {
        if (!i_Listener)
            return {};
        const Engine::EventToken token{++s_NextId};
        auto entries = std::make_shared<Entries>(*m_Entries);
        entries->push_back({token.Value, std::make_shared<const Listener>(std::move(i_Listener))});
        m_Entries = std::move(entries);
        return token;
    }

    void Remove(Engine::EventToken& io_Token)
    {
        auto entries = std::make_shared<Entries>(*m_Entries);
        std::erase_if(*entries, [&](const Entry& e) { return e.Id == io_Token.Value; });
        m_Entries = std::move(entries);
        io_Token = {};
    }

    // Appends every listener of another callback, with their tokens.
    void Append(const AdCallback& i_Other)
    {
        auto entries = std::make_shared<Entries>(*m_Entries);
        entries->insert(entries->end(), i_Other.m_Entries->begin(), i_Other.m_Entries->end());
        m_Entries = std::move(entries);
    }

    void Clear() { m_Entries = Empty(); }
    size_t ListenerCount() const { return m_Entries->size(); }

    // Calls the listeners present when the raise starts; one added or removed meanwhile takes
    // effect from the next raise.
    void Raise(Args... i_Args) const
    {
        // The list is never changed in place, only replaced: holding it is the snapshot, and a
        // raise allocates nothing.
        const std::shared_ptr<const Entries> snapshot = m_Entries;
        for (const Entry& e : *snapshot)
            (*e.Fn)(i_Args...);
    }

private:
    struct Entry
    {
        uint64_t Id;
        std::shared_ptr<const Listener> Fn;
    };
    using Entries = std::vector<Entry>;

    static std::shared_ptr<const Entries> Empty()
    {
        static const std::shared_ptr<const Entries> s_Empty = std::make_shared<const Entries>();
        return s_Empty;
    }

    // Main thread only, like every record.
    static inline uint64_t s_NextId = 0;
    // Shared between copies until one of them changes: a request's record takes the global
    // listeners without copying them.
    std::shared_ptr<const Entries> m_Entries = Empty();
};
} // namespace KestruneSDKSlim
