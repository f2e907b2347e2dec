#include "game/gameplay/skins/SkinStash.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/skins/Skin.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
// Kept whatever the crowd, so that a handful of characters swapping skins never rebuilds them.
constexpr int k_AlwaysKept = 16;
} // namespace

SkinStash& SkinStash::Of(Engine::SceneManager& i_Scenes)
{
    // The last one found, for the crowd of characters asking in one reset.
    static Engine::SceneManager* s_Scenes = nullptr;
    static Engine::Handle<SkinStash> s_Stash;
    if (SkinStash* known = s_Stash.Get(); known && s_Scenes == &i_Scenes && !known->IsBeingDestroyed() &&
                                          &known->GetGameObject().GetScene() == &i_Scenes.ActiveScene())
        return *known;
    Engine::Scene& scene = i_Scenes.ActiveScene();
    SkinStash* stash = nullptr;
    for (Engine::GameObject* root : scene.Roots())
        if (root->Name() == k_ObjectName && !root->IsBeingDestroyed())
            if ((stash = root->GetComponent<SkinStash>()))
                break;
    if (!stash)
        stash = &scene.CreateObject(k_ObjectName).AddComponent<SkinStash>();
    s_Scenes = &i_Scenes;
    s_Stash = stash;
    return *stash;
}

void SkinStash::Awake()
{
    Engine::GameObject& shelf = GetGameObject().GetScene().CreateObject(k_ShelfName, &GetGameObject());
    shelf.SetActive(false);
    m_Shelf = &shelf;
}

void SkinStash::NoteWorn(int i_Change)
{
    m_Worn += i_Change;
    m_MostWorn = std::max(m_MostWorn, m_Worn);
}

void SkinStash::Keep(Skin& i_Skin, const Engine::ObjectTemplate& i_Template)
{
    Engine::GameObject* shelf = m_Shelf.Get();
    KS_CHECK(shelf, "a stash keeps its skins on its shelf");
    i_Skin.GetGameObject().SetParent(shelf, false);
    m_Kept.push_back({&i_Template, &i_Skin});
    NoteWorn(-1);
}

Skin* SkinStash::Take(const Engine::ObjectTemplate& i_Template, const Skin* i_NotThis)
{
    // The most recently kept first: its memory is the likeliest to be warm.
    for (auto it = m_Kept.rbegin(); it != m_Kept.rend(); ++it)
    {
        Skin* skin = it->Worn.Get();
        if (it->Template != &i_Template || !skin || skin == i_NotThis ||
            skin->GetGameObject().IsBeingDestroyed())
            continue;
        m_Kept.erase(std::next(it).base());
        skin->Renew();
        NoteWorn(1);
        return skin;
    }
    return nullptr;
}

void SkinStash::Update()
{
    std::erase_if(m_Kept, [](const Kept& i_Kept) { return !i_Kept.Worn.IsAlive(); });
    // Beyond what the crowd wore at once, the oldest go: one a frame, never a hitch.
    if (static_cast<int>(m_Kept.size()) <= std::max(m_MostWorn, k_AlwaysKept))
        return;
    if (Skin* oldest = m_Kept.front().Worn.Get())
        GetSceneManager().Destroy(oldest->GetGameObject());
    m_Kept.erase(m_Kept.begin());
}
} // namespace KestruneSDKSlim
