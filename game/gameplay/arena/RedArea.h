#pragma once

#include "engine/core/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace Engine
{
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
// The red floor area in front of the billboard. Characters inside its volume come under the doll's
// sight (which only counts during red); its sprite can flash in a show cycle.
class RedArea : public Engine::Component
{
public:
    Engine::Image* Sprite() const { return m_Sprite; }
    bool IsShowing() const { return m_RotateSequence.IsActive(); }

    // The first image of the hierarchy is the floor sprite.
    void SetRefs();
    // Fades the sprite in to RedAreaFade and out again over RedAreaRotateDuration.
    void Show();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerStay(Engine::Collider& i_Other) override;

private:
    void setSpriteAlpha(float i_Alpha);

    Engine::Image* m_Sprite = nullptr;
    Engine::SequenceHandle m_RotateSequence;
};
} // namespace KestruneSDKSlim
