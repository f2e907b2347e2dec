#include "engine/core/Object.h"

#include "engine/core/Assert.h"

#include <memory>

namespace Engine
{
ObjectId ObjectRegistry::Register(Object* i_Object)
{
    if (!s_Made)
    {
        std::construct_at(&s_Slots.Value);
        std::construct_at(&s_FreeSlots.Value);
        s_Made = true;
        s_Slots.Value.emplace_back(); // slot 0
    }
    auto& slots = s_Slots.Value;
    auto& free = s_FreeSlots.Value;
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
    auto& slots = s_Slots.Value;
    KS_CHECK(i_Id.Index < slots.size() && slots[i_Id.Index].Generation == i_Id.Generation,
             "only a live id is released: a stale one would free the slot of another object");
    Slot& slot = slots[i_Id.Index];
    slot.Target = nullptr;
    if (++slot.Generation == 0)
        slot.Generation = 1;
    s_FreeSlots.Value.push_back(i_Id.Index);
    ++s_Releases;
}

size_t ObjectRegistry::LiveCount()
{
    if (!s_Made)
        return 0;
    const size_t slots = s_Slots.Value.size();
    return slots == 0 ? 0 : slots - 1 - s_FreeSlots.Value.size();
}
} // namespace Engine
