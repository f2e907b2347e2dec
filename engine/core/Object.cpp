#include "engine/core/Object.h"

#include <cassert>

namespace Engine
{
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots()
{
    static std::vector<Slot> s_Slots(1); // slot 0 stays empty so a zero id never resolves
    return s_Slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots()
{
    static std::vector<uint32_t> s_Free;
    return s_Free;
}

ObjectId ObjectRegistry::Register(Object* i_Object)
{
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty())
    {
        index = free.back();
        free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].Target = i_Object;
    return {index, slots[index].Generation};
}

void ObjectRegistry::Release(ObjectId i_Id)
{
    auto& slots = Slots();
    assert(i_Id.Index < slots.size() && slots[i_Id.Index].Generation == i_Id.Generation);
    Slot& slot = slots[i_Id.Index];
    slot.Target = nullptr;
    if (++slot.Generation == 0)
        slot.Generation = 1;
    FreeSlots().push_back(i_Id.Index);
}

Object* ObjectRegistry::Resolve(ObjectId i_Id)
{
    const auto& slots = Slots();
    if (i_Id.Generation == 0 || i_Id.Index >= slots.size())
        return nullptr;
    const Slot& slot = slots[i_Id.Index];
    return slot.Generation == i_Id.Generation ? slot.Target : nullptr;
}

size_t ObjectRegistry::LiveCount()
{
    return Slots().size() - 1 - FreeSlots().size();
}
} // namespace Engine
