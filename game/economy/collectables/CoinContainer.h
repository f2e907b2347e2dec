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

namespace KestruneSDKSlim::UI
{
// The older coin counter: a text, an icon that pops and the point where the older flying coins land.
class CoinContainer : public Engine::Component
{
public:
    static constexpr const char* k_TextName = "CoinText";
    static constexpr const char* k_IconName = "CoinIcon";
    static constexpr const char* k_MoveTargetName = "CoinMoveTarget";

    Engine::Text* m_CoinText = nullptr;
    Engine::RectTransform* m_CoinIcon = nullptr;
    Engine::RectTransform* m_CoinMoveTarget = nullptr;
    Scaler* m_TextScaler = nullptr;
    Scaler* m_IconScaler = nullptr;
    bool m_IsUseTextFormat = false;

    Engine::RectTransform* CoinMoveTarget() const { return m_CoinMoveTarget; }

    virtual void SetRefs();
    // Plain digits, or the captured pattern filled in; never abbreviated.
    virtual void SetCoins(int i_Value, bool i_PopAnim);
    // Restarts the icon's pop.
    void PopAnim();

protected:
    std::string m_TextFormat;
};
} // namespace KestruneSDKSlim::UI
