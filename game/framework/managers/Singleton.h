#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/framework/managers/TypeName.h"

namespace KestruneSDKSlim
{
class ISingelton
{
public:
    virtual ~ISingelton() = default;
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void SetIsSingletonLogsEnabled(bool i_Enabled) = 0;
};

template <typename T> class SingletonBase : public Engine::Component
{
protected:
    void Awake() override {}
};

// A scene component of which exactly one instance serves. The first to wake (or the one found by
// a lookup before any woke) is the instance; a later one destroys its own object at wake without
// running OnAwakeEvent. The instance is held by a handle, so a destroyed manager is never
// returned: the next lookup searches again (or creates one) instead of reading freed memory.
template <typename T> class Singleton : public SingletonBase<Singleton<T>>, public ISingelton
{
public:
    static T* Instance();
    static bool IsInstanceNull() { return !s_Instance.IsAlive(); }
    // The instance, or the scene's component found by search even before it woke; unlike
    // Instance() it never makes one, so a scene without it is not given an empty one.
    static T* FindInstance();

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool i_Enabled) override { m_IsSingletonLogsEnabled = i_Enabled; }

    void setKeepAcrossScenes();

    bool KeepAcrossScenes = false;
    static inline bool applicationIsQuitting = false;
    static inline bool applicationIsQuittingFlag = false;

protected:
    void Awake() final;
    virtual void OnAwakeEvent() {}
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

    bool m_IsSingletonLogsEnabled = false;
    bool m_IsDestroyed = false;
    std::string emptyTitle;

private:
    // Typed as the base so that waking does not need T complete; Instance() casts down.
    static inline Engine::Handle<Singleton<T>> s_Instance;
};

template <typename T> T* Singleton<T>::Instance()
{
    if (Singleton<T>* live = s_Instance.Get())
        return static_cast<T*>(live);
    Engine::SceneManager* scenes = Engine::SceneManager::Main();
    if (!scenes)
        return nullptr;
    T* found = scenes->FindObjectOfType<T>();
    if (!found && !applicationIsQuitting)
    {
        Engine::GameObject& holder =
            scenes->ActiveScene().CreateObject("[Singleton] " + FullTypeName(typeid(T)));
        found = &holder.AddComponent<T>();
    }
    s_Instance = static_cast<Singleton<T>*>(found);
    return found;
}

template <typename T> T* Singleton<T>::FindInstance()
{
    if (Singleton<T>* live = s_Instance.Get())
        return static_cast<T*>(live);
    Engine::SceneManager* scenes = Engine::SceneManager::Main();
    T* found = scenes ? scenes->FindObjectOfType<T>() : nullptr;
    if (found)
        s_Instance = static_cast<Singleton<T>*>(found);
    return found;
}

template <typename T> void Singleton<T>::Awake()
{
    Singleton<T>* current = s_Instance.Get();
    if (!current)
    {
        s_Instance = this;
    }
    else if (current != this)
    {
        if (m_IsSingletonLogsEnabled)
            Engine::Debug::LogWarning("duplicate {} on \"{}\" removed", FullTypeName(typeid(T)),
                                      this->GetGameObject().Path());
        m_IsDestroyed = true;
        this->GetSceneManager().Destroy(this->GetGameObject());
        return;
    }
    if (KeepAcrossScenes)
        setKeepAcrossScenes();
    OnAwakeEvent();
}

template <typename T> void Singleton<T>::setKeepAcrossScenes()
{
    KeepAcrossScenes = true;
    this->GetSceneManager().KeepAcrossScenes(this->GetGameObject());
}
} // namespace KestruneSDKSlim
