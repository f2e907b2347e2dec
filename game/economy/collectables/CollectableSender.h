#pragma once

#include "game/economy/collectables/CollectableSenderBase.h"
#include "game/economy/collectables/SendAnimData.h"
#include "game/economy/collectables/eCollectableSendAnimType.h"

#include <string>

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim::Collectable
{
class CollectableUpdater;

// A sender placed on a button or panel: it shows the amount it will send and, on Send, flies it to
// its counter icon by icon.
class CollectableSender : public CollectableSenderBase
{
public:
    static constexpr const char* k_TextName = "Collectable Text";
    static constexpr const char* k_IconName = "Collectable Icon";
    static constexpr const char* k_OldTextName = "Coin Text";
    static constexpr const char* k_OldIconName = "Coin Icon";

    Engine::RectTransform* m_Rect = nullptr;
    Engine::Text* m_CollectableText = nullptr;
    // Where the icons start by default.
    Engine::RectTransform* m_CollectableIcon = nullptr;
    eCollectableType m_CollectableType = eCollectableType::Coin;
    eCollectableSendAnimType m_AnimType = eCollectableSendAnimType::Default;
    bool m_IsOverrideTarget = false;
    CollectableUpdater* m_OverrideTarget = nullptr;
    bool m_IsOverrideAnimData = false;
    SendAnimData m_OverrideAnimData;
    // Count the text down as icons leave.
    bool m_IsDecreaseSendAmount = false;
    bool m_IsUseTextFormat = false;
    bool m_IsHideBigNumbers = true;

    virtual eCollectableType CollectableType() const { return m_CollectableType; }
    int CollectableAmount() const { return m_CollectableAmount; }

    virtual void SetRefs();
    // The amount the next send carries, shown on the text.
    void Set(int i_CollectableAmount);
    // From the icon; false when there is nowhere to fly from or to.
    bool Send(CompleteCallback i_CompleteCallback);
    bool Send(const Engine::RectTransform& i_SpawnRectTransform, CompleteCallback i_CompleteCallback);

protected:
    void OnIconLaunched(int i_LaunchedTotal, int i_Amount) override;

private:
    void ShowAmount(int i_Amount);

    int m_CollectableAmount = 0;
    std::string m_TextFormat;
};
} // namespace KestruneSDKSlim::Collectable
