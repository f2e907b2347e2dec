#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{
// Identity of a scene object or component: a slot index plus the slot's generation. A slot is
// reused after its owner dies, with a new generation, so old ids never resolve to the newcomer.
struct ObjectId
{
    uint32_t Index = 0;
    uint32_t Generation = 0; // 0 never names a live object

    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object;

namespace Detail
{
// Holds a value that is never destroyed. The holder is constant-initialised with no value in it;
// its owner makes the value at first use (std::construct_at), which works whether or not the
// standard library can make a T at compile time (libc++ 14 cannot make a vector).
template <typename T> union Forever
{
    constexpr Forever() : Unmade() {}
    ~Forever() {}
    char Unmade;
    T Value;
};
} // namespace Detail

// The slot table behind every handle. Main thread only.
class ObjectRegistry
{
public:
    static ObjectId Register(Object* i_Object);
    static void Release(ObjectId i_Id);
    // Inline: every handle read comes through here, thousands of times a frame.
    static Object* Resolve(ObjectId i_Id)
    {
        // Every id but the zero one comes from Register, so the table exists past this test.
        if (i_Id.Generation == 0)
            return nullptr;
        const std::vector<Slot>& slots = s_Slots.Value;
        if (i_Id.Index >= slots.size())
            return nullptr;
        const Slot& slot = slots[i_Id.Index];
        return slot.Generation == i_Id.Generation ? slot.Target : nullptr;
    }
    static size_t LiveCount();
    // Moves on whenever any object goes, so whoever keeps plain pointers to objects it holds
    // handles to (an animator's bones) knows when to look the handles up again.
    static uint64_t Releases() { return s_Releases; }

private:
    struct Slot
    {
        Object* Target = nullptr;
        uint32_t Generation = 1;
    };
    // Ready before any static initialisation runs (made by the first Register) and never torn
    // down, so objects made or destroyed at any point of start-up and exit still find it. Slot 0
    // is never handed out, so a zero id never resolves.
    static constinit inline Detail::Forever<std::vector<Slot>> s_Slots{};
    static constinit inline Detail::Forever<std::vector<uint32_t>> s_FreeSlots{};
    static constinit inline uint64_t s_Releases = 0;
    static constinit inline bool s_Made = false;
};

// Base of everything a handle can name.
class Object
{
public:
    Object() : m_Id(ObjectRegistry::Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Release(m_Id); }

    ObjectId Id() const { return m_Id; }

protected:
    // A pooled object handed out again as a new one: handles to it as it was read null from now.
    void TakeNewIdentity()
    {
        ObjectRegistry::Release(m_Id);
        m_Id = ObjectRegistry::Register(this);
    }

private:
    ObjectId m_Id;
};

// A weak reference that reads null once its target is gone, even if the slot was reused.
template <typename T> class Handle
{
public:
    Handle() = default;
    Handle(T* i_Target) : m_Id(i_Target ? static_cast<const Object*>(i_Target)->Id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_Id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { m_Id = {}; }
    ObjectId Id() const { return m_Id; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.m_Id == b.m_Id; }

private:
    ObjectId m_Id;
};
} // namespace Engine
