/*
 * Runs a UI button from owner setup through pointer input to its visual state. Setup stores the
 * owner's callbacks and then enables the button; pointer events trigger scale and haptic feedback
 * before they reach those callbacks, and ResetState drops the callbacks so that Setup can be
 * called again. SetInteractable picks a look, has SetAssetsState apply it to modules, material and
 * graphics, and then notifies listeners. Colours are read back from the graphics as originals only
 * while m_CurrState is Normal, so that field must always match what is on screen.
 */
#include "game/ui/buttons/ExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/ui/buttons/ExtendedButtonModuleBehaviour.h"

#include <algorithm>
#include <cstring>

namespace KestruneSDKSlim
{
namespace
{
constexpr const char* k_DesaturateProperty = "_Desaturate";

// Stores the present colours while the look is normal, then tints every graphic but i_Skip.
template <typename G, typename Get, typename SetColor>
void TintGraphics(std::vector<G*>& i_Graphics, std::vector<Engine::Color>& io_Stored, bool i_Store,
                  const Engine::Color& i_Tint, const void* i_Skip, Get&& i_Get, SetColor&& i_Set)
{
    // Resizing keeps the colours already stored and fills new slots with white. Slots match the
    // graphics by index, so reordering the list while the button is disabled would hand back the
    // wrong colours.
    io_Stored.resize(i_Graphics.size(), Engine::Color::White());
    for (size_t i = 0; i < i_Graphics.size(); ++i)
    {
        G* graphic = i_Graphics[i];
        if (!graphic)
            continue;
        // Storing only from the normal look keeps tints from compounding: a stored 0.8 under a 0.5
        // tint shows 0.4, and a second disabled pass again computes 0.8 * 0.5, not 0.4 * 0.5.
        if (i_Store)
            io_Stored[i] = i_Get(*graphic);
        if (graphic != i_Skip)
            i_Set(*graphic, MultiplyColors(io_Stored[i], i_Tint));
    }
}
} // namespace

float UiMaterial::GetFloat(const char* i_Name) const
{
    // Any other name reads as zero here and is ignored by SetFloat; strcmp needs a non-null name
    // in both.
    return std::strcmp(i_Name, k_DesaturateProperty) == 0 ? Desaturate : 0.0f;
}

void UiMaterial::SetFloat(const char* i_Name, float i_Value)
{
    if (std::strcmp(i_Name, k_DesaturateProperty) == 0)
        Desaturate = i_Value;
}

ExtendedButton::ExtendedButton() = default;

void ExtendedButton::Awake()
{
    Engine::Button::Awake();
    // Has no effect if MarkSetup already ran the one-time setup before this object awoke.
    firstTimeSetup();
}

void ExtendedButton::OnEnable()
{
    Engine::Button::OnEnable();
    // Drops any scale left on the button's own transform. The value is 1 until firstTimeSetup has
    // read the authored scale.
    GetTransform().SetLocalScale(m_OriginalScale);
}

void ExtendedButton::OnDisable()
{
    Engine::Button::OnDisable();
    // The reset clears m_IsSetup, so with ResetOnDisable an owner has to call Setup again after
    // the button has been disabled.
    if (m_IsSetup && ResetOnDisable)
        ResetState();
}

void ExtendedButton::OnDestroy()
{
    // Press tweens hold a reference to this transform, so they have to end before it goes away.
    Engine::TweenManager::Default().Kill(&AnimatedTransform());
}

void ExtendedButton::MarkSetup(bool i_IsSetup)
{
    m_IsSetup = i_IsSetup;
    if (i_IsSetup)
        firstTimeSetup();
}

void ExtendedButton::firstTimeSetup()
{
    if (m_OneTimeSetup)
        return;
    // A second run could record a scale caught in the middle of an animation as the original one.
    m_OneTimeSetup = true;
    m_OriginalScale = GetTransform().LocalScale();
    if (MaterialOverride)
    {
        // Each button greys alone, however many share the authored material.
        MaterialOverride = std::make_shared<UiMaterial>(*MaterialOverride);
        if (m_OriginalImage)
            m_OriginalImage->Desaturate = MaterialOverride->GetFloat(k_DesaturateProperty);
    }
    // Modules are handed the material after the copy above. SetAssetsState compares material
    // pointers, so a module holding the authored material would not be greyed with its button.
    for (ExtendedButtonModuleBehaviour* module : m_Modules)
        if (module)
            UpdateModuleData(*module);
}

void ExtendedButton::UpdateModuleData(ExtendedButtonModuleBehaviour& i_Module)
{
    i_Module.SetParentData(MaterialOverride, Colors);
}

void ExtendedButton::Setup(Callback i_OnClick, PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                           PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                           PointerCallback i_OnEndDragEvent, InteractivityListener i_OnInteractivityChanged)
{
    if (m_IsSetup)
        return;
    MarkSetup(true);
    SetEvents(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
              std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
              std::move(i_OnInteractivityChanged));
    // Enabling comes after SetEvents so that the new listener can hear the change. If the button
    // was already interactable, nothing is raised.
    SetInteractable(true);
}

void ExtendedButton::SetEvents(Callback i_OnClick, PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                               PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                               PointerCallback i_OnEndDragEvent,
                               InteractivityListener i_OnInteractivityChanged)
{
    // The click callback joins the existing subscribers, whereas the pointer callbacks below are
    // overwritten and the interactivity listeners cleared. Two calls without a ResetState between
    // them leave both click handlers active.
    if (i_OnClick)
        m_OnClick.Subscribe(std::move(i_OnClick));
    OnDownEvent = std::move(i_OnDownEvent);
    OnUpEvent = std::move(i_OnUpEvent);
    OnBeginDragEvent = std::move(i_OnBeginDragEvent);
    OnDragEvent = std::move(i_OnDragEvent);
    OnEndDragEvent = std::move(i_OnEndDragEvent);
    m_OnInteractivityChanged.Clear();
    if (i_OnInteractivityChanged)
        m_OnInteractivityChanged.Subscribe(std::move(i_OnInteractivityChanged));
}

Engine::EventToken ExtendedButton::SubscribeInteractivityChanged(InteractivityListener i_Listener)
{
    return m_OnInteractivityChanged.Subscribe(std::move(i_Listener));
}

void ExtendedButton::UnsubscribeInteractivityChanged(Engine::EventToken& io_Token)
{
    m_OnInteractivityChanged.Unsubscribe(io_Token);
}

void ExtendedButton::OnPointerDown(Engine::PointerEventData& io_Event)
{
    Engine::Button::OnPointerDown(io_Event);
    DoInputFeedback(true);
    // Only the feedback above checks IsInteractable; the callbacks here are called either way.
    if (OnDownEvent)
        OnDownEvent(io_Event);
    if (onDown)
        onDown();
}

void ExtendedButton::OnPointerUp(Engine::PointerEventData& io_Event)
{
    Engine::Button::OnPointerUp(io_Event);
    DoInputFeedback(false);
    if (OnUpEvent)
        OnUpEvent(io_Event);
    if (onUp)
        onUp();
}

void ExtendedButton::OnBeginDrag(Engine::PointerEventData& io_Event)
{
    if (OnBeginDragEvent)
        OnBeginDragEvent(io_Event);
}

void ExtendedButton::OnDrag(Engine::PointerEventData& io_Event)
{
    if (OnDragEvent)
        OnDragEvent(io_Event);
}

void ExtendedButton::OnEndDrag(Engine::PointerEventData& io_Event)
{
    if (OnEndDragEvent)
        OnEndDragEvent(io_Event);
}

Engine::Transform& ExtendedButton::AnimatedTransform() const
{
    return m_ScalerTransform ? *m_ScalerTransform : GetTransform();
}

void ExtendedButton::DoInputFeedback(bool i_Down)
{
    Engine::Transform& target = AnimatedTransform();
    if (!IsInteractable())
        return;
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return;
    const MenuVariablesEditor& menus = config->Menus;
    if (CanDoScaleAnim && menus.ExtendedButtonCanDoScaleAnim)
    {
        Engine::TweenManager& tweens = Engine::TweenManager::Default();
        // Ends the previous press or release tween, which would otherwise write the same scale as
        // the new one.
        tweens.Kill(&target);
        const bool punch = menus.ExtendedButtonScaleAnimType == eButtonScaleAnim::Punch;
        Engine::Vector3 scale = CustomScale;
        // The punch tween takes the configured value as it is, while the plain tween needs an
        // absolute size: a setting of 0.1 gives 0.1 for a punch and 1.1 for a scale-to.
        // CustomScale is passed unchanged in both cases.
        if (ScaleSizeType == eButtonScaleSizeType::Default)
            scale = Engine::Vector3(1.0f) *
                    (punch ? menus.ExtendedButtonPunchScale : menus.ExtendedButtonPunchScale + 1.0f);
        auto get = [&target] { return target.LocalScale(); };
        auto set = [&target](const Engine::Vector3& i_Scale) { target.SetLocalScale(i_Scale); };
        if (punch)
        {
            // A release has no punch of its own. The tween killed above may have stopped partway,
            // so the scale is set straight back to 1.
            if (i_Down)
                tweens
                    .Punch(get, set, scale, menus.ExtendedButtonPunchScaleDuration,
                           menus.ExtendedButtonPunchScaleVibrato, menus.ExtendedButtonPunchScaleElasticity)
                    .SetTarget(&target);
            else
                target.SetLocalScale(Engine::Vector3(1.0f));
        }
        else
        {
            tweens
                .To(get, set, i_Down ? scale : Engine::Vector3(1.0f), menus.ExtendedButtonPunchScaleDuration)
                .SetEase(i_Down ? menus.ExtendedButtonPunchScaleEaseIn
                                : menus.ExtendedButtonPunchScaleEaseOut)
                .SetTarget(&target);
        }
    }
    // Haptics fire on the press alone, and need both the button's own flag and the global one. The
    // null check has to precede Managers::Instance().
    if (i_Down && CanDoHaptics && menus.ExtendedButtonCanDoHaptics && !Managers::IsInstanceNull())
        if (HapticManager* haptics = Managers::Instance()->HapticManager)
            haptics->Haptic(HapticType, false, true);
}

void ExtendedButton::ResetState()
{
    m_IsSetup = false;
    m_OnClick.Clear();
    OnDownEvent = [](Engine::PointerEventData&) {};
    OnUpEvent = [](Engine::PointerEventData&) {};
    OnBeginDragEvent = [](Engine::PointerEventData&) {};
    OnDragEvent = [](Engine::PointerEventData&) {};
    OnEndDragEvent = [](Engine::PointerEventData&) {};
    // Listeners are cleared before the button is switched off, so they are not told about the
    // Reset change.
    m_OnInteractivityChanged.Clear();
    SetInteractable(false, eButtonInteractivityChangeReason::Reset);
}

void ExtendedButton::SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason)
{
    const bool old = IsInteractable();
    Engine::Selectable::SetInteractable(i_Value);
    // A reset leaves the look untouched, so a button being disabled does not flash grey. Other
    // reasons reapply the look even when the value is unchanged.
    if (i_Reason != eButtonInteractivityChangeReason::Reset)
        SetAssetsState(i_Value ? eButtonState::Normal : eButtonState::Disabled);
    // Raised last, so listeners already see the new flag and look.
    if (old != i_Value)
        m_OnInteractivityChanged.Raise(i_Value, i_Reason);
}

void ExtendedButton::SetGraphicsVisibility(bool i_Value)
{
    if (m_AlphaGroup)
        m_AlphaGroup->Alpha = i_Value ? 1.0f : 0.0f;
}

void ExtendedButton::SetImageColor(Engine::Image& i_Image, Engine::Color i_Color)
{
    const auto it = std::find(m_Images.begin(), m_Images.end(), &i_Image);
    // Untracked images have no stored colour, and in the normal look the tint itself is the
    // original that the next SetAssetsState call will store.
    if (it == m_Images.end() || m_CurrState == eButtonState::Normal)
    {
        i_Image.Tint = {i_Color.r, i_Color.g, i_Color.b, i_Image.Tint.a};
        return;
    }
    // The stored colours are those of the last normal look; the present tint is the state's over them.
    m_ImagesOriginalColors.resize(m_Images.size(), Engine::Color::White());
    Engine::Color& stored = m_ImagesOriginalColors[static_cast<size_t>(it - m_Images.begin())];
    // With a disabled colour of 0.5, a new red of 1.0 is stored as 1.0 and shown as 0.5; the
    // stored alpha is kept because the visible one may already be tinted.
    stored = {i_Color.r, i_Color.g, i_Color.b, stored.a};
    if (&i_Image != m_OriginalImage)
        i_Image.Tint = MultiplyColors(stored, m_CurrState == eButtonState::Disabled ? Colors.DisabledColor
                                                                                    : Engine::Color::White());
}

void ExtendedButton::SetAssetsState(eButtonState i_State)
{
    for (ExtendedButtonModuleBehaviour* module : m_Modules)
        if (module)
            module->SetState(i_State);

    const bool disabled = i_State == eButtonState::Disabled;
    const Engine::Color tint = disabled ? Colors.DisabledColor : Engine::Color::White();
    if (MaterialOverride)
    {
        MaterialOverride->SetFloat(k_DesaturateProperty, disabled ? 1.0f : 0.0f);
        const float desaturate = MaterialOverride->GetFloat(k_DesaturateProperty);
        if (m_OriginalImage)
            m_OriginalImage->Desaturate = desaturate;
        // Modules with a material of their own are left out; matching is by pointer, not by value.
        for (ExtendedButtonModuleBehaviour* module : m_Modules)
            if (module && module->m_Image && module->Material() == MaterialOverride)
                module->m_Image->Desaturate = desaturate;
    }

    // m_CurrState still holds the previous look here. Were it updated first, going from Disabled
    // to Normal would store the tinted colours as originals and the button would stay dark.
    const bool store = m_CurrState == eButtonState::Normal;
    TintGraphics(
        m_Images, m_ImagesOriginalColors, store, tint, m_OriginalImage,
        [](const Engine::Image& i_Image) { return i_Image.Tint; },
        [](Engine::Image& i_Image, const Engine::Color& i_Color) { i_Image.Tint = i_Color; });
    // Null entries are passed over inside TintGraphics, so a null skip pointer excludes no text.
    TintGraphics(
        m_Texts, m_TextsOriginalColors, store, tint, nullptr,
        [](const Engine::Text& i_Text) { return i_Text.Tint; },
        [](Engine::Text& i_Text, const Engine::Color& i_Color) { i_Text.Tint = i_Color; });
    TintGraphics(
        m_TextsTMP, m_TextsTMPOriginalColors, store, tint, nullptr,
        [](const Engine::RichText& i_Text) { return i_Text.Tint; },
        [](Engine::RichText& i_Text, const Engine::Color& i_Color) { i_Text.Tint = i_Color; });
    // The outline needs its own list because the same rich texts already use the previous one for
    // their face colour.
    TintGraphics(
        m_TextsTMP, m_TextsTMPOutlineOriginalColors, store, tint, nullptr,
        [](const Engine::RichText& i_Text) { return i_Text.OutlineColor; },
        [](Engine::RichText& i_Text, const Engine::Color& i_Color) { i_Text.OutlineColor = i_Color; });
    m_CurrState = i_State;
}
} // namespace KestruneSDKSlim
