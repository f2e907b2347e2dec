#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "game/ui/MenuManagerBase.h"

#include <string>
#include <typeinfo>

namespace Engine
{
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;
}

// Small builders for the interface assembly: elements with their rect, shapes, labels and buttons
// in the game's look (soft colours, rounded shapes, bold outlined text). Units are canvas units of
// the 1080 x 1920 reference, y up.
namespace StillStanding::UiKit
{
namespace Palette
{
inline constexpr Engine::Color Pink{0.99f, 0.38f, 0.55f, 1.0f};
inline constexpr Engine::Color Teal{0.18f, 0.77f, 0.71f, 1.0f};
inline constexpr Engine::Color Yellow{1.0f, 0.82f, 0.36f, 1.0f};
inline constexpr Engine::Color Green{0.30f, 0.82f, 0.49f, 1.0f};
inline constexpr Engine::Color Red{0.95f, 0.33f, 0.33f, 1.0f};
inline constexpr Engine::Color Cream{1.0f, 0.97f, 0.92f, 1.0f};
inline constexpr Engine::Color Grey{0.74f, 0.73f, 0.78f, 1.0f};
inline constexpr Engine::Color Ink{0.23f, 0.18f, 0.30f, 1.0f};
inline constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Shade{0.16f, 0.12f, 0.24f, 0.55f};
inline constexpr Engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
} // namespace Palette

// A child element: its rect pinned at i_Anchor of the parent (0..1 each way), its pivot there,
// offset by i_Position, of i_Size.
Engine::GameObject& Element(Engine::GameObject& i_Parent, const std::string& i_Name, Engine::Vector2 i_Anchor,
                            Engine::Vector2 i_Position, Engine::Vector2 i_Size);
// A child element filling its parent.
Engine::GameObject& Fill(Engine::GameObject& i_Parent, const std::string& i_Name);

// Shapes on an element; none of them takes the pointer unless asked.
Engine::Image& RoundedRect(Engine::GameObject& i_Object, Engine::Color i_Color, float i_Radius);
Engine::Image& Circle(Engine::GameObject& i_Object, Engine::Color i_Color);
Engine::Image& Ring(Engine::GameObject& i_Object, Engine::Color i_Color, float i_Thickness);
Engine::Image& Plain(Engine::GameObject& i_Object, Engine::Color i_Color);

// Bold text with a dark outline, centred in its element.
Engine::Text& Label(Engine::GameObject& i_Object, const std::string& i_Text, float i_Size,
                    Engine::Color i_Color = Palette::White, float i_Outline = 6.0f);
Engine::Text& RichLabel(Engine::GameObject& i_Object, const std::string& i_Text, float i_Size,
                        Engine::Color i_Color = Palette::White, float i_Outline = 6.0f);

// How much darker than its face a pill's shadow is.
inline constexpr float k_PillShadowShade = 0.7f;

// The graphics of a pill button: a shadow and a face under a clear area that takes the pointer,
// with its canvas group and its label (none for an empty text).
struct PillParts
{
    Engine::CanvasGroup* Group = nullptr;
    Engine::Image* Shadow = nullptr;
    Engine::Image* Face = nullptr;
    Engine::Image* Hit = nullptr;
    Engine::Text* Label = nullptr;
};
PillParts PillLook(Engine::GameObject& i_Object, Engine::Color i_Color, const std::string& i_Label, float i_TextSize,
                   const std::string& i_LabelName);
// Ties a button to its pill: the face is its target, the whole pill greys when disabled.
void WirePill(KestruneSDKSlim::ExtendedButton& io_Button, const PillParts& i_Parts);

// A rounded, shadowed button with a centred label; the label and the face are tinted by its
// disabled look. The label is named i_LabelName. T is the kind of extended button.
template <typename T>
T& PillButtonOf(Engine::GameObject& i_Object, Engine::Color i_Color, const std::string& i_Label, float i_TextSize,
                const std::string& i_LabelName = "Label")
{
    const PillParts parts = PillLook(i_Object, i_Color, i_Label, i_TextSize, i_LabelName);
    T& button = i_Object.AddComponent<T>();
    WirePill(button, parts);
    return button;
}
KestruneSDKSlim::ExtendedButton& PillButton(Engine::GameObject& i_Object, Engine::Color i_Color,
                                            const std::string& i_Label, float i_TextSize,
                                            const std::string& i_LabelName = "Label");
// The same pill dressing a button of the caller's kind (a reward-video button, say) already on
// i_Object.
KestruneSDKSlim::ExtendedButton& PillButton(Engine::GameObject& i_Object, KestruneSDKSlim::ExtendedButton& i_Button,
                                            Engine::Color i_Color, const std::string& i_Label, float i_TextSize,
                                            const std::string& i_LabelName = "Label");
// An invisible area that takes the pointer, with no press animation.
KestruneSDKSlim::ExtendedButton& TouchArea(Engine::GameObject& i_Object);

// The content holder of a screen object: "Canvas Group", stretched, transparent until opened.
Engine::GameObject& ScreenContent(Engine::GameObject& i_Screen);
// A screen object under the registry, named after its class, stretched; o_Content is its
// "Canvas Group", which holds what the screen shows.
template <typename T> T& ScreenObject(Engine::GameObject& i_Registry, Engine::GameObject*& o_Content)
{
    Engine::GameObject& object = Fill(i_Registry, KestruneSDKSlim::ShortTypeName(typeid(T)));
    T& screen = object.AddComponent<T>();
    o_Content = &ScreenContent(object);
    return screen;
}
// A call to tap that must read over any floor: white text on a dark pill of its own, gently
// growing and shrinking for as long as it shows (its colour never dims). The element is named
// i_Name; the pill is drawn under it.
Engine::Text& TapLine(Engine::GameObject& i_Parent, const std::string& i_Name, Engine::Vector2 i_Anchor,
                      Engine::Vector2 i_Position, const std::string& i_Text, float i_TextSize);
// A dimmed backdrop that keeps the pointer off what lies behind a modal screen.
void Backdrop(Engine::GameObject& i_Content);
// A card with a soft shadow; returns the card's face.
Engine::GameObject& Card(Engine::GameObject& i_Parent, Engine::Vector2 i_Position, Engine::Vector2 i_Size);
} // namespace StillStanding::UiKit
