#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Button.h"
#include "game/framework/haptics/HapticTypes.h"
#include "game/ui/buttons/ButtonTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class CanvasGroup;
class Image;
class Text;
class RichText;
class Transform;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButtonModuleBehaviour;

// A material shared by graphics, with named float properties ("_Desaturate" greys the disabled
// look). Buttons copy theirs at their one-time setup so each one greys alone.
struct UiMaterial
{
    float Desaturate = 0.0f;
    float GetFloat(const char* i_Name) const;
    void SetFloat(const char* i_Name, float i_Value);
};

// The menus' tappable control: the engine button with a press animation, a haptic tick, drag
// callbacks, a normal / disabled look tinting all its graphics at once, per-graphic modules and
// an interactivity callback that says why the interactivity changed.
//
// Not set up, a click runs nothing of an owner's; Setup installs the owner's callbacks once, and
// the button resets itself when disabled (ResetOnDisable).
class ExtendedButton : public Engine::Button
{
public:
    using PointerCallback = std::function<void(Engine::PointerEventData&)>;
    using Callback = std::function<void()>;

    ExtendedButton();

    bool CanDoScaleAnim = true;
    eButtonScaleSizeType ScaleSizeType = eButtonScaleSizeType::Default;
    Engine::Vector3 CustomScale{1.0f};
    bool CanDoHaptics = true;
    HapticTypes HapticType = HapticTypes::Selection;
    bool ResetOnDisable = true;
    std::shared_ptr<UiMaterial> MaterialOverride;

    Callback onDown = [] {};
    Callback onUp = [] {};
    PointerCallback OnDownEvent = [](Engine::PointerEventData&) {};
    PointerCallback OnUpEvent = [](Engine::PointerEventData&) {};
    PointerCallback OnBeginDragEvent = [](Engine::PointerEventData&) {};
    PointerCallback OnDragEvent = [](Engine::PointerEventData&) {};
    PointerCallback OnEndDragEvent = [](Engine::PointerEventData&) {};
    Engine::EventSink<bool, eButtonInteractivityChangeReason> OnInteractivityChanged()
    {
        return m_OnInteractivityChanged;
    }

    // Authored references (scene-set).
    std::vector<ExtendedButtonModuleBehaviour*> m_Modules;
    Engine::Transform* m_ScalerTransform = nullptr;
    Engine::CanvasGroup* m_AlphaGroup = nullptr;
    Engine::Image* m_OriginalImage = nullptr;
    std::vector<Engine::Image*> m_Images;
    std::vector<Engine::Text*> m_Texts;
    std::vector<Engine::RichText*> m_TextsTMP;

    using InteractivityListener = std::function<void(bool, eButtonInteractivityChangeReason)>;
    // Installs the owner's callbacks once (ignored when already set up) and makes the button
    // interactable. A missing pointer or interactivity callback becomes none.
    void Setup(Callback i_OnClick = {}, PointerCallback i_OnDownEvent = {}, PointerCallback i_OnUpEvent = {},
               PointerCallback i_OnBeginDragEvent = {}, PointerCallback i_OnDragEvent = {},
               PointerCallback i_OnEndDragEvent = {}, InteractivityListener i_OnInteractivityChanged = {});
    void SetEvents(Callback i_OnClick, PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                   PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                   PointerCallback i_OnEndDragEvent, InteractivityListener i_OnInteractivityChanged);
    void UpdateModuleData(ExtendedButtonModuleBehaviour& i_Module);
    Engine::EventToken SubscribeInteractivityChanged(InteractivityListener i_Listener);
    void UnsubscribeInteractivityChanged(Engine::EventToken& io_Token);

    virtual void firstTimeSetup();
    virtual void ResetState();
    void SetInteractable(bool i_Value) { SetInteractable(i_Value, eButtonInteractivityChangeReason::Manual); }
    virtual void SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    virtual void SetGraphicsVisibility(bool i_Value);
    virtual void SetAssetsState(eButtonState i_State);
    // Gives an image the button tints a colour of its own (its alpha is kept): shown at once in
    // the normal look, and what the normal look returns to from any other, which keeps its tint
    // over it meanwhile. An image the button does not tint just takes the colour.
    void SetImageColor(Engine::Image& i_Image, Engine::Color i_Color);

    bool IsSetup() const { return m_IsSetup; }
    eButtonState CurrentLook() const { return m_CurrState; }
    Engine::Vector3 OriginalScale() const { return m_OriginalScale; }

    void OnPointerDown(Engine::PointerEventData& io_Event) override;
    void OnPointerUp(Engine::PointerEventData& io_Event) override;
    void OnBeginDrag(Engine::PointerEventData& io_Event) override;
    void OnDrag(Engine::PointerEventData& io_Event) override;
    void OnEndDrag(Engine::PointerEventData& io_Event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Marks the button set up, which runs the one-time setup the first time.
    void MarkSetup(bool i_IsSetup);
    // The engine's interactable flag alone, for subclasses that decide the rule themselves.
    void SetEngineInteractable(bool i_Value) { Engine::Selectable::SetInteractable(i_Value); }
    void DoInputFeedback(bool i_Down);

    // The reward-video button announces the changes it makes itself.
    InteractivityChangedCallback m_OnInteractivityChanged;

private:
    Engine::Transform& AnimatedTransform() const;

    bool m_OneTimeSetup = false;
    bool m_IsSetup = false;
    eButtonState m_CurrState = eButtonState::Normal;
    Engine::Vector3 m_OriginalScale{1.0f};
    std::vector<Engine::Color> m_ImagesOriginalColors;
    std::vector<Engine::Color> m_TextsOriginalColors;
    std::vector<Engine::Color> m_TextsTMPOriginalColors;
    std::vector<Engine::Color> m_TextsTMPOutlineOriginalColors;
};
} // namespace KestruneSDKSlim
