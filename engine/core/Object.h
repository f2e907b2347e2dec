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

// The slot table behind every handle. Main thread only.
class ObjectRegistry
{
public:
    static ObjectId Register(Object* i_Object);
    static void Release(ObjectId i_Id);
    static Object* Resolve(ObjectId i_Id);
    static size_t LiveCount();

private:
    struct Slot
    {
        Object* Target = nullptr;
        uint32_t Generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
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
