#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/SequenceHandle.h"
#include "game/economy/collectables/eCollectableEarnMessageAnimType.h"
#include "game/framework/config/eCollectableType.h"

#include <string>

namespace Engine
{
class CanvasGroup;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace Engine

namespace KestruneSDKSlim::Collectable
{
// A floating "+amount" over a point of the world, lent by the pool (kind CollectableEarnMessage):
// it appears, rises and fades out, with a burst of sparkles, then goes back to the pool. It lives
// on the collectables' own overlay canvas and follows its world point through the main camera
// every frame, rising along world up.
class CollectableEarnMessage : public Engine::Component
{
public:
    static constexpr const char* k_AlphaGroupName = "Canvas Group";
    static constexpr const char* k_PanelName = "Background";
    static constexpr const char* k_TextName = "Text";
    static constexpr const char* k_IconName = "Icon";
    static constexpr const char* k_ParticlesName = "Earn Particles";

    Engine::CanvasGroup* m_AlphaGroup = nullptr;
    Engine::Image* m_Panel = nullptr;
    Engine::Text* m_Text = nullptr;
    Engine::Image* m_Icon = nullptr;
    Engine::ParticleSystem* m_EarnParticles = nullptr;
    bool m_IsUseTextFormat = true;
    bool m_IsHideBigNumbers = true;

    virtual eCollectableType CollectableType() const { return m_CollectableType; }
    bool IsShowing() const { return m_AnimSequence.IsActive(); }
    // World up above the spawn point, in metres, that the animation has reached.
    float Rise() const { return m_Rise; }

    void SetRefs();
    void ShowMessage(eCollectableType i_Type, int i_Amount, eCollectableEarnMessageAnimType i_AnimType,
                     Engine::Vector3 i_Position);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void FollowWorldPoint();
    void SpawnParticles(int i_Amount, eCollectableEarnMessageAnimType i_AnimType);
    void ReturnToPool();

    Engine::RectTransform* m_Rect = nullptr;
    float m_EarnAmount = 0.0f;
    Engine::Vector3 m_SpawnPosition{0.0f};
    float m_Rise = 0.0f;
    eCollectableEarnMessageAnimType m_AnimType = eCollectableEarnMessageAnimType::Default;
    eCollectableType m_CollectableType = eCollectableType::Coin;
    std::string m_TextFormat;
    Engine::SequenceHandle m_AnimSequence;
};
} // namespace KestruneSDKSlim::Collectable
