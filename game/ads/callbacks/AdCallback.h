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
        m_Entries.push_back({token.Value, std::make_shared<Listener>(std::move(i_Listener))});
        return token;
    }

    void Remove(Engine::EventToken& io_Token)
    {
        std::erase_if(m_Entries, [&](const Entry& e) { return e.Id == io_Token.Value; });
        io_Token = {};
    }

    // Appends every listener of another callback, with their tokens.
    void Append(const AdCallback& i_Other)
    {
        m_Entries.insert(m_Entries.end(), i_Other.m_Entries.begin(), i_Other.m_Entries.end());
    }

    void Clear() { m_Entries.clear(); }
    size_t ListenerCount() const { return m_Entries.size(); }

    // Calls the listeners present when the raise starts; one added or removed meanwhile takes
    // effect from the next raise.
    void Raise(Args... i_Args) const
    {
        const std::vector<Entry> snapshot = m_Entries;
        for (const Entry& e : snapshot)
            (*e.Fn)(i_Args...);
    }

private:
    struct Entry
    {
        uint64_t Id;
        std::shared_ptr<Listener> Fn;
    };

    // Main thread only, like every record.
    static inline uint64_t s_NextId = 0;
    std::vector<Entry> m_Entries;
};
} // namespace KestruneSDKSlim
