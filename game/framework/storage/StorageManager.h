#pragma once

#include "engine/core/Event.h"
#include "game/framework/storage/StorageManagerBase.h"

namespace KestruneSDKSlim
{
// The game's storage: the framework's keys plus whether the tutorial has been shown and the
// player's accessibility choices.
class StorageManager : public StorageManagerBase
{
public:
    static constexpr const char* k_IsTutorialShownKey = "IsTutorialShown";
    static constexpr const char* k_IsColourBlindPaletteKey = "IsColourBlindPalette";
    static constexpr const char* k_IsReducedMotionKey = "IsReducedMotion";

    bool IsTutorialShown() const;
    void SetIsTutorialShown(bool i_Shown);

    // Targets, the light indicator and the level-end screens take tints that stay apart without
    // telling red from green.
    bool IsColourBlindPalette() const;
    void SetIsColourBlindPalette(bool i_On);
    // No camera swings and no flashes beyond a gentle fade.
    bool IsReducedMotion() const;
    // The stored reduced-motion choice of the scene's storage manager; off while there is none.
    static bool IsReducedMotionChosen();
    void SetIsReducedMotion(bool i_On);

    // Raised after either accessibility choice changes, so what is on screen re-tints at once.
    static Engine::EventSink<> OnAccessibilityChanged() { return s_OnAccessibilityChanged; }

private:
    static inline Engine::Event<> s_OnAccessibilityChanged;
};
} // namespace KestruneSDKSlim
