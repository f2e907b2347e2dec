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
// exactly when red starts; during red the bar stays full and the exclamation marks show. Each
// phase also shows its own icon beside its word, so neither needs its colour to be read.
class LightIndicator : public Engine::Component
{
public:
    Engine::Image* RedImage() const { return m_RedImage; }
    const std::vector<Engine::Image*>& ExclamationMarks() const { return m_ExclamationMarks; }
    Engine::GameObject* GreenLightText() const { return m_GreenLightText; }
    Engine::GameObject* RedLightText() const { return m_RedLightText; }
    Engine::GameObject* GreenLightIcon() const { return m_GreenLightIcon; }
    Engine::GameObject* RedLightIcon() const { return m_RedLightIcon; }

    // "RedImage", the images under "ExclamationMarks", the labels "GreenLightText" and
    // "RedLightText" and the icons "GreenLightIcon" and "RedLightIcon" among the descendants (an
    // icon may be absent).
    void SetRefs();
    void StartGreen(float i_Duration);
    void StartRed(float i_Duration);

    static constexpr const char* k_RedImageName = "RedImage";
    static constexpr const char* k_ExclamationMarksName = "ExclamationMarks";
    static constexpr const char* k_GreenLightTextName = "GreenLightText";
    static constexpr const char* k_RedLightTextName = "RedLightText";
    static constexpr const char* k_GreenLightIconName = "GreenLightIcon";
    static constexpr const char* k_RedLightIconName = "RedLightIcon";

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
    Engine::GameObject* m_GreenLightIcon = nullptr;
    Engine::GameObject* m_RedLightIcon = nullptr;
    Engine::TweenHandle m_FillTween;
};
} // namespace KestruneSDKSlim
