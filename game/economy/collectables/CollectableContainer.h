#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine
{
class RectTransform;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
class Scaler;
}

namespace KestruneSDKSlim::Collectable
{
// A counter that shows an amount: its text, its icon (which pops on a change) and the point where
// flying icons land and receive bursts start.
class CollectableContainer : public Engine::Component
{
public:
    static constexpr const char* k_TextName = "Collectable Text";
    static constexpr const char* k_IconName = "Collectable Icon";
    static constexpr const char* k_MoveTargetName = "Collectable Move Target";
    // The names of the older coin counters, looked for when the new ones are absent.
    static constexpr const char* k_OldTextName = "CoinText";
    static constexpr const char* k_OldIconName = "CoinIcon";
    static constexpr const char* k_OldMoveTargetName = "CoinMoveTarget";

    Engine::Text* m_CollectableText = nullptr;
    Engine::RectTransform* m_CollectableIcon = nullptr;
    Engine::RectTransform* m_MoveTarget = nullptr;
    Scaler* m_TextScaler = nullptr;
    Scaler* m_IconScaler = nullptr;
    // Write the amount into the text element's authored pattern.
    bool m_IsUseTextFormat = false;
    // Abbreviate large amounts (with m_IsUseTextFormat only).
    bool m_IsHideBigNumbers = true;

    Engine::RectTransform* MoveTarget() const { return m_MoveTarget; }

    // Finds the children by name, each with its older fallback name.
    virtual void SetRefs();
    virtual void SetCollectableValue(int i_Value, bool i_PopAnim);

protected:
    std::string m_TextFormat;
};
} // namespace KestruneSDKSlim::Collectable
