#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <vector>

namespace Engine
{
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
// The game screen's green/red light indicator: during green a red bar fills so that it is full
// exactly when red starts; during red the bar stays full and the exclamation marks show.
class LightIndicator : public Engine::Component
{
public:
    Engine::Image* RedImage() const { return m_RedImage; }
    const std::vector<Engine::Image*>& ExclamationMarks() const { return m_ExclamationMarks; }
    Engine::GameObject* GreenLightText() const { return m_GreenLightText; }
    Engine::GameObject* RedLightText() const { return m_RedLightText; }

    // "RedImage", the images under "ExclamationMarks", and the labels "GreenLightText" and
    // "RedLightText" among the descendants.
    void SetRefs();
    void StartGreen(float i_Duration);
    void StartRed(float i_Duration);

    static constexpr const char* k_RedImageName = "RedImage";
    static constexpr const char* k_ExclamationMarksName = "ExclamationMarks";
    static constexpr const char* k_GreenLightTextName = "GreenLightText";
    static constexpr const char* k_RedLightTextName = "RedLightText";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showGreen();

    Engine::Image* m_RedImage = nullptr;
    std::vector<Engine::Image*> m_ExclamationMarks;
    Engine::GameObject* m_GreenLightText = nullptr;
    Engine::GameObject* m_RedLightText = nullptr;
    Engine::TweenHandle m_FillTween;
};
} // namespace KestruneSDKSlim
