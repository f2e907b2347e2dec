/*
 * Runs a two-state switch whose knob slides between two marker objects. Clicks, enabling and Set
 * meet in SetState, which moves the knob, swaps the image, stores the state and raises OnToggle; a
 * click animates the move, the other two snap it. The click listener lasts from enable to disable,
 * and the slide tween is tagged with this component so it can be killed by owner.
 */
#include "game/ui/buttons/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/buttons/ImageToggle.h"

namespace KestruneSDKSlim
{
namespace
{
// Interface elements are placed by their rect's anchored position; anything else by its transform.
Engine::Vector2 KnobPosition(const Engine::Transform& i_Transform)
{
    const Engine::GameObject& object = i_Transform.GetGameObject();
    if (const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>())
        return rect->AnchoredPosition;
    return Engine::Vector2(i_Transform.LocalPosition());
}

void PlaceKnob(Engine::Transform& i_Transform, Engine::Vector2 i_Position)
{
    // Writes to the same place KnobPosition reads from, so a tween between the two stays
    // consistent; a plain transform keeps its own z.
    if (Engine::RectTransform* rect = i_Transform.GetGameObject().GetComponent<Engine::RectTransform>())
        rect->AnchoredPosition = i_Position;
    else
        i_Transform.SetLocalPosition(Engine::Vector3(i_Position, i_Transform.LocalPosition().z));
}

Engine::Transform* MarkerNamed(const Engine::GameObject& i_Self, const char* i_Name)
{
    Engine::GameObject* child = i_Self.FindDescendant(i_Name);
    return child ? &child->GetTransform() : nullptr;
}
} // namespace

void ToggleButton::Awake()
{
    SetRefs();
}

void ToggleButton::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_Button = self.GetComponentInChildren<Engine::Button>(true);
    m_Title = self.FindDescendantComponent<Engine::RichText>("Title");
    m_ToggleImage = self.GetComponentInChildren<ImageToggle>(true);
    m_OffPosition = MarkerNamed(self, "offPosition");
    m_OnPosition = MarkerNamed(self, "onPosition");
}

void ToggleButton::OnEnable()
{
    if (m_Button)
        m_Button->OnClick().Subscribe([this] { OnButtonDown(); });
    // Snaps the knob and image to the stored state, which also raises OnToggle although nothing
    // was toggled.
    SetState(m_isOn, false);
}

void ToggleButton::OnDisable()
{
    if (m_Button)
        m_Button->RemoveAllClickListeners();
}

void ToggleButton::OnDestroy()
{
    // A running slide holds a reference to the knob's transform, so it must not outlive these
    // objects.
    Engine::TweenManager::Default().Kill(this);
}

void ToggleButton::Set(const std::string& i_Title, bool i_State, std::function<void(bool)> i_Callback)
{
    if (m_Title)
        m_Title->SetText(i_Title);
    // Runs before the new callback is stored, so the initial state is reported to the previous
    // callback and not to the new one.
    SetState(i_State, false);
    OnToggle = std::move(i_Callback);
}

void ToggleButton::SetState(bool i_On, bool i_Animate)
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // Ends a slide still under way, otherwise two tweens would write the knob's position at once.
    tweens.Kill(this);
    Engine::Transform* marker = i_On ? m_OnPosition : m_OffPosition;
    if (marker && m_ToggleImage)
    {
        Engine::Transform& knob = m_ToggleImage->GetTransform();
        const Engine::Vector2 target = KnobPosition(*marker);
        if (i_Animate)
            tweens
                .To([&knob] { return KnobPosition(knob); },
                    [&knob](Engine::Vector2 i_At) { PlaceKnob(knob, i_At); }, target, k_SlideDuration)
                .SetEase(Engine::eEase::OutCirc)
                .SetTarget(this);
        else
            PlaceKnob(knob, target);
    }
    if (m_ToggleImage)
        m_ToggleImage->Set(i_On);
    // The state flips as the slide begins, so a second click within the 0.25 seconds turns the
    // knob back.
    m_isOn = i_On;
    if (OnToggle)
        OnToggle(i_On);
}

void ToggleButton::OnButtonDown()
{
    Engine::TweenManager::Default().Kill(this);
    SetState(!m_isOn, true);
}
} // namespace KestruneSDKSlim
