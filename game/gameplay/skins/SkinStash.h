#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine
{
class GameObject;
class SceneManager;
struct ObjectTemplate;
} // namespace Engine

namespace KestruneSDKSlim
{
class Skin;

// Skins that pooled characters threw away, kept switched off so that the next level's crowd
// wears them again, renewed, instead of building every skin anew (a crowd's skins are most of
// what a level start would build). It keeps at most as many as were worn at once at the most;
// older ones beyond that go, one a frame.
class SkinStash : public Engine::Component
{
public:
    static constexpr const char* k_ObjectName = "Skin Stash";
    static constexpr const char* k_ShelfName = "Shelf";

    // The stash of the scene manager's active scene, made there the first time it is asked for.
    static SkinStash& Of(Engine::SceneManager& i_Scenes);

    // Keeps a skin made from i_Template; it is switched off under the stash.
    void Keep(Skin& i_Skin, const Engine::ObjectTemplate& i_Template);
    // A kept skin of that template other than i_NotThis, renewed and still switched off; null
    // when none is kept. The caller parents and switches it on.
    Skin* Take(const Engine::ObjectTemplate& i_Template, const Skin* i_NotThis);
    // A skin was made anew for a character that will hand it back here.
    void NoteMade() { NoteWorn(1); }
    size_t KeptCount() const { return m_Kept.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Kept
    {
        const Engine::ObjectTemplate* Template;
        Engine::Handle<Skin> Worn;
    };
    void NoteWorn(int i_Change);

    std::vector<Kept> m_Kept; // oldest first
    Engine::Handle<Engine::GameObject> m_Shelf;
    int m_Worn = 0;
    int m_MostWorn = 0;
};
} // namespace KestruneSDKSlim
