#pragma once

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "game/framework/managers/Singleton.h"

namespace Engine
{
class Image;
}

namespace KestruneSDKSlim
{
// A full-screen white overlay that can flash. Transparent from wake on; every level load clears
// whatever flash was left showing. Flashes start at least k_MinSecondsBetweenFlashes apart (one
// asked for sooner waits its turn, replacing any other that waits), so the overlay never flashes
// three times in a second; with the player's reduced-motion setting a flash is a soft, slow glow.
class WhiteScreen : public Singleton<WhiteScreen>
{
public:
    static constexpr float k_ReducedMotionMaxAlpha = 0.25f;
    static constexpr float k_ReducedMotionFadeSeconds = 0.35f;

    // With i_Duration <= 0 the overlay turns transparent at once; otherwise it fades out.
    void HideScreen(float i_Duration, Engine::eEase i_Ease = Engine::eEase::Linear);
    // Fades the overlay in to fully opaque.
    void ShowScreen(float i_ShowDuration, Engine::eEase i_ShowEase = Engine::eEase::Linear);
    // Replaces any running flash: fade to i_FadeValue, hold i_Duration, fade back out.
    void ShowAndFadeScreen(float i_FadeValue, float i_ShowDuration, Engine::eEase i_ShowEase,
                           float i_Duration, float i_HideDuration, Engine::eEase i_HideEase);

    // Scene set-up: the overlay image.
    void SetImage(Engine::Image* i_Image) { m_Image = i_Image; }
    Engine::Image* Image() const { return m_Image; }
    float Alpha() const;

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onLevelLoaded();
    void killTweens();
    // Seconds to wait before a flash may start; the sequence that waits records the start.
    float waitForFlash() const;
    Engine::SequenceHandle startFlash(float i_Wait);

    Engine::Image* m_Image = nullptr;
    Engine::SequenceHandle m_ShowSequence;
    Engine::EventToken m_LevelLoadedToken;
    // Game time of the last flash's start.
    double m_LastFlashAt = -1.0e9;
};
} // namespace KestruneSDKSlim
