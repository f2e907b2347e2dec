#pragma once

#include "game/ui/menus/MenuScreenBase.h"

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim
{
// The screen after a level lost for good: its title names the level, and a tap anywhere restarts
// it (the level does not advance on a loss).
class Screen_LevelFailed : public MenuScreenBase
{
public:
    static constexpr const char* k_LevelIdName = "Level ID";
    static constexpr const char* k_TapToRestartName = "Tap To Restart";

    void SetRefs() override;

    Engine::Text* LevelNumber() const { return m_LevelNumber; }
    ExtendedButton* TapToRestart() const { return m_TapToRestart; }

protected:
    void OnEnable() override;

private:
    void OnTap();

    Engine::Text* m_LevelNumber = nullptr;
    ExtendedButton* m_TapToRestart = nullptr;
};
} // namespace KestruneSDKSlim
