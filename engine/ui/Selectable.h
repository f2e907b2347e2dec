#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine
{
class Graphic;

// The colours a selectable gives its target graphic in each state, multiplied by
// ColorMultiplier, reached over FadeDuration seconds of real time.
struct ColorBlock
{
    Color NormalColor = Color::White();
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

enum class eSelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};

// An interactive element: the interactable flag and the colour transition of its target graphic.
// State: Disabled when not interactable (itself or through a canvas group), Pressed while the
// pointer that pressed it is down over it, Highlighted while the pointer hovers it, Selected after
// a press until another object takes one, else Normal.
//
// Subclasses override the pointer handlers and call the base first. The handlers run whether or
// not the element is interactable; the base ones change state only when it is.
class Selectable : public Component, public PointerHandler
{
public:
    ColorBlock Colors;
    Graphic* TargetGraphic = nullptr; // found on the same object at wake when unset

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool i_Interactable);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractableInHierarchy() const;

    eSelectionState CurrentState() const;
    bool IsPressed() const { return m_Pressed && m_PointerInside; }
    bool IsSelected() const { return m_Selected; }
    void Deselect() { m_Selected = false; }

    // Jumps the target graphic's colour to the current state's, without a fade.
    void ApplyStateColorNow();
    // The colour the target graphic is fading toward.
    Color TargetStateColor() const;

    void OnPointerEnter(PointerEventData& io_Event) override;
    void OnPointerExit(PointerEventData& io_Event) override;
    void OnPointerDown(PointerEventData& io_Event) override;
    void OnPointerUp(PointerEventData& io_Event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateTransition(float i_Delta);

    bool m_Interactable = true;
    bool m_Pressed = false;
    bool m_PointerInside = false;
    bool m_Selected = false;
    Color m_FadeFrom = Color::White();
    Color m_FadeTo = Color::White();
    float m_FadeElapsed = 0.0f;
    bool m_HasColor = false;
};
} // namespace Engine
