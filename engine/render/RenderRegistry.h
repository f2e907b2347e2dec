#pragma once

#include "engine/core/Assert.h"

#include <cstddef>
#include <vector>

namespace Engine
{
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class SceneManager;
class SkinnedMeshRenderer;
class WorldText;

// The render components that are on (enabled on an object active in the hierarchy), kept by the
// components themselves from OnEnable / OnDisable and their destructor. A frame visits what it
// draws instead of walking every object of the scene and casting every component. Shared by all
// scene managers of the process: readers keep the entries of the scenes they draw.
class RenderRegistry
{
public:
    // One kind of component in no particular order; each entry knows its own slot, so leaving
    // is a swap with the last.
    template <typename T> class List
    {
    public:
        // io_Slot lives in the component: it holds the entry's index while registered, -1 after.
        void Add(T& i_Item, int& io_Slot)
        {
            KS_CHECK(io_Slot < 0, "a component registers once: a second entry would outlive it");
            io_Slot = static_cast<int>(m_Items.size());
            m_Items.push_back(&i_Item);
            m_Slots.push_back(&io_Slot);
        }
        void Remove(int& io_Slot)
        {
            if (io_Slot < 0)
                return;
            const auto slot = static_cast<std::size_t>(io_Slot);
            KS_CHECK(slot < m_Items.size() && m_Slots[slot] == &io_Slot,
                     "a slot names the entry of its own component");
            m_Items[slot] = m_Items.back();
            m_Slots[slot] = m_Slots.back();
            *m_Slots[slot] = io_Slot;
            m_Items.pop_back();
            m_Slots.pop_back();
            io_Slot = -1;
        }
        const std::vector<T*>& Items() const { return m_Items; }

    private:
        std::vector<T*> m_Items;
        std::vector<int*> m_Slots;
    };

    static RenderRegistry& Default();

    List<MeshRenderer> MeshRenderers;
    List<SkinnedMeshRenderer> SkinnedMeshRenderers;
    List<WorldText> Texts;
    List<ParticleSystem> ParticleSystems;
    List<Light> Lights;
};

// Whether a registered component belongs to a scene that i_Scenes draws (its active or
// persistent scene).
bool IsDrawnBy(SceneManager& i_Scenes, const Component& i_Component);
} // namespace Engine
