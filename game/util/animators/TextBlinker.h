#pragma once

#include "engine/core/Color.h"
#include "game/util/animators/AnimatorBase.h"

namespace Engine
{
class RichText;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{

// Blinks a text's colour from Initial to Final: the plain text when there is one, else the rich
// text. The text takes Initial at wake and at every reset.
class TextBlinker : public AnimatorBase
{
public:
    Engine::Color Initial = Engine::Color::White();
    Engine::Color Final = Engine::Color::White();
    // Scene-set; either may be missing.
    Engine::Text* Text = nullptr;
    Engine::RichText* TextTMP = nullptr;

    void StartAnimation() override;
    void ResetValues() override;

protected:
    void Awake() override;

private:
    // The colour the blink drives, or nullptr without a text.
    Engine::Color* TextColor() const;
};
} // namespace KestruneSDKSlim
