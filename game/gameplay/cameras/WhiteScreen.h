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
// whatever flash was left showing.
class WhiteScreen : public Singleton<WhiteScreen>
{
public:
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

    Engine::Image* m_Image = nullptr;
    Engine::SequenceHandle m_ShowSequence;
    Engine::EventToken m_LevelLoadedToken;
};
} // namespace KestruneSDKSlim
