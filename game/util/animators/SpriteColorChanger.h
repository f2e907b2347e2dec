#pragma once

#include "game/util/animators/AnimatorBase.h"
#include "game/util/animators/ColorGradient.h"

namespace Engine
{
class Image;
}

namespace KestruneSDKSlim
{
class Sprite2D;

// Runs a colour gradient over Duration on the sprite of its object, or on its interface image when
// it has no sprite. Stopped, the colour is the gradient's at 0.
class SpriteColorChanger : public AnimatorBase
{
public:
    const ColorGradient& Gradient() const { return m_Gradient; }
    void SetGradient(ColorGradient i_Gradient) { m_Gradient = std::move(i_Gradient); }

    void StartAnimation() override;
    void ResetValues() override;

protected:
    void Awake() override;

private:
    void ApplyColor(float i_Time) const;

    Sprite2D* m_SpriteRenderer = nullptr;
    Engine::Image* m_Image = nullptr;
    ColorGradient m_Gradient;
};
} // namespace KestruneSDKSlim
