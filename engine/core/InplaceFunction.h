#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine
{
template <typename Signature, std::size_t Capacity = 48> class InplaceFunction;

// A move-only callable wrapper that never allocates: the callable lives in an inline buffer of
// Capacity bytes, and one that does not fit is a compile error. For callbacks stored in pooled
// objects, where a heap-backed wrapper would allocate per capture.
template <typename R, typename... Args, std::size_t Capacity> class InplaceFunction<R(Args...), Capacity>
{
public:
    static constexpr std::size_t k_Capacity = Capacity;
    // Pointers' and 8-byte scalars', whichever is stricter: a pointer aligns to 4 only on wasm32,
    // where std::function and captured doubles need 8.
    static constexpr std::size_t k_Alignment = alignof(void*) > alignof(double) ? alignof(void*)
                                                                                : alignof(double);

    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InplaceFunction(F&& i_Callable)
    {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity,
                      "callable too large for the inline buffer: capture a pointer to the state instead");
        static_assert(alignof(Fn) <= k_Alignment,
                      "callable needs a stricter alignment than the inline buffer");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "callable must be nothrow movable");
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>)
        {
            if (i_Callable == nullptr)
                return;
        }
        ::new (static_cast<void*>(m_Storage)) Fn(std::forward<F>(i_Callable));
        m_Invoke = &Invoke<Fn>;
        m_Manage = &Manage<Fn>;
    }

    InplaceFunction(InplaceFunction&& io_Other) noexcept { MoveFrom(io_Other); }
    InplaceFunction& operator=(InplaceFunction&& io_Other) noexcept
    {
        if (this != &io_Other)
        {
            Reset();
            MoveFrom(io_Other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    // Calling an empty function is a programming error (null call).
    R operator()(Args... i_Args) const
    {
        return m_Invoke(const_cast<std::byte*>(m_Storage), std::forward<Args>(i_Args)...);
    }

    explicit operator bool() const noexcept { return m_Invoke != nullptr; }

    void Reset() noexcept
    {
        if (m_Manage)
            m_Manage(m_Storage, nullptr);
        m_Invoke = nullptr;
        m_Manage = nullptr;
    }

private:
    using InvokeFn = R (*)(void*, Args&&...);
    // Moves the callable from i_Source into i_Target and destroys the source; destroys only when
    // i_Target is null.
    using ManageFn = void (*)(void* i_Source, void* i_Target);

    template <typename Fn> static R Invoke(void* i_Storage, Args&&... i_Args)
    {
        return (*static_cast<Fn*>(i_Storage))(std::forward<Args>(i_Args)...);
    }

    template <typename Fn> static void Manage(void* i_Source, void* i_Target)
    {
        Fn* source = static_cast<Fn*>(i_Source);
        if (i_Target)
            ::new (i_Target) Fn(std::move(*source));
        source->~Fn();
    }

    void MoveFrom(InplaceFunction& io_Other) noexcept
    {
        if (!io_Other.m_Invoke)
            return;
        io_Other.m_Manage(io_Other.m_Storage, m_Storage);
        m_Invoke = std::exchange(io_Other.m_Invoke, nullptr);
        m_Manage = std::exchange(io_Other.m_Manage, nullptr);
    }

    alignas(k_Alignment) std::byte m_Storage[Capacity];
    InvokeFn m_Invoke = nullptr;
    ManageFn m_Manage = nullptr;
};
} // namespace Engine
