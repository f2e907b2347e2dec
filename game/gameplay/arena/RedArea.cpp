/*
 * Plays a floor sprite's fade in, hold and fade out as one tween sequence, and separately tells
 * characters inside the trigger volume that they are in sight. The two halves share nothing: the
 * trigger callback does not check whether a show is running. The sequence's callbacks capture
 * this, so it is killed whenever the component is disabled or destroyed.
 */
#include "game/gameplay/arena/RedArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameConfig.h"
#include "game/gameplay/characters/Character.h"

#include <algorithm>

namespace KestruneSDKSlim
{
void RedArea::Awake()
{
    SetRefs();
}

void RedArea::SetRefs()
{
    m_Sprite = GetGameObject().GetComponentInChildren<Engine::Image>(true);
}

void RedArea::OnEnable()
{
    m_RotateSequence.Kill();
    setSpriteAlpha(0.0f);
}

void RedArea::OnDisable()
{
    m_RotateSequence.Kill();
}

void RedArea::OnDestroy()
{
    m_RotateSequence.Kill();
}

void RedArea::setSpriteAlpha(float i_Alpha)
{
    if (m_Sprite)
        m_Sprite->SetAlpha(i_Alpha);
}

void RedArea::Show()
{
    m_RotateSequence.Kill();
    const CustomizationParametersEditor::GameParamtersEditor& game =
        GameConfig::Instance()->Customization.GameParameters;
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    auto alpha = [this] { return m_Sprite ? m_Sprite->Alpha() : 0.0f; };
    auto setAlpha = [this](float i_Alpha) { setSpriteAlpha(i_Alpha); };
    // The total duration covers both fades, so 3 s with fades of 0.5 s each holds for 2 s. If the
    // fades alone exceed the total, the hold is zero. The appear delay comes on top.
    const float hold = std::max(0.0f, game.RedAreaRotateDuration - game.RedAreaAppearDuration -
                                          game.RedAreaDisappearDuration);
    m_RotateSequence =
        tweens.Sequence()
            .AppendInterval(game.RedAreaAppearDelay)
            .Append(tweens.To<float>(alpha, setAlpha, game.RedAreaFade, game.RedAreaAppearDuration)
                        .SetEase(game.RedAreaAppearEase))
            .AppendInterval(hold)
            .Append(tweens.To<float>(alpha, setAlpha, 0.0f, game.RedAreaDisappearDuration)
                        .SetEase(game.RedAreaDisappearEase))
            .SetTarget(this);
}

void RedArea::OnTriggerStay(Engine::Collider& i_Other)
{
    // The collider may sit on a child object, so the walk climbs to the nearest ancestor that has
    // a Character.
    for (Engine::GameObject* object = &i_Other.GetGameObject(); object; object = object->Parent())
        if (Character* character = object->GetComponent<Character>())
        {
            character->UnderDollSight();
            return;
        }
}
} // namespace KestruneSDKSlim
