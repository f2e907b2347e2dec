/*
 * Builds interface elements in code: each helper makes a child object or adds a graphic, text or
 * button to an object it is given. Element and Fill create the rects, the shape helpers put images
 * on them, and the pill, tap line, backdrop and card combine these pieces. Siblings are stacked in
 * creation order, so shadows and backings are made before what lies on top of them. Shapes and
 * labels start with the pointer turned off, and the helpers that need it turn it on again.
 */
#include "game/scene/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/menus/MenuScreenBase.h"
#include "game/util/animators/Scaler.h"

namespace StillStanding::UiKit
{
Engine::GameObject& Element(Engine::GameObject& i_Parent, const std::string& i_Name, Engine::Vector2 i_Anchor,
                            Engine::Vector2 i_Position, Engine::Vector2 i_Size)
{
    // Both anchors are set to the same point, so the element does not stretch with its parent and
    // SizeDelta is its full size. With the pivot at 0.5, i_Position places the element's centre:
    // in a parent 1000 wide, anchor x 0.5 and position x 100 put that centre at 600 from the left
    // edge.
    Engine::GameObject& object = i_Parent.GetScene().CreateObject(i_Name, &i_Parent);
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(i_Anchor, i_Anchor);
    rect.Pivot = Engine::Vector2(0.5f);
    rect.AnchoredPosition = i_Position;
    rect.SizeDelta = i_Size;
    return object;
}

Engine::GameObject& Fill(Engine::GameObject& i_Parent, const std::string& i_Name)
{
    Engine::GameObject& object = i_Parent.GetScene().CreateObject(i_Name, &i_Parent);
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

Engine::Image& RoundedRect(Engine::GameObject& i_Object, Engine::Color i_Color, float i_Radius)
{
    Engine::Image& image = i_Object.AddComponent<Engine::Image>();
    image.Sprite = Engine::ProceduralSprites::Shared().RoundedRect(i_Radius);
    // Sliced drawing keeps the corners at their radius while the middle stretches, so one sprite
    // per radius can serve elements of different sizes.
    image.Type = Engine::eImageType::Sliced;
    image.Tint = i_Color;
    image.RaycastTarget = false;
    return image;
}

Engine::Image& Circle(Engine::GameObject& i_Object, Engine::Color i_Color)
{
    Engine::Image& image = i_Object.AddComponent<Engine::Image>();
    image.Sprite = Engine::ProceduralSprites::Shared().Circle();
    image.Tint = i_Color;
    image.RaycastTarget = false;
    return image;
}

Engine::Image& Ring(Engine::GameObject& i_Object, Engine::Color i_Color, float i_Thickness)
{
    Engine::Image& image = i_Object.AddComponent<Engine::Image>();
    image.Sprite = Engine::ProceduralSprites::Shared().Ring(i_Thickness);
    image.Tint = i_Color;
    image.RaycastTarget = false;
    return image;
}

Engine::Image& Plain(Engine::GameObject& i_Object, Engine::Color i_Color)
{
    // No sprite is set, so the area is a flat tint; with Palette::Clear it becomes the invisible
    // hit area of pills and touch areas.
    Engine::Image& image = i_Object.AddComponent<Engine::Image>();
    image.Tint = i_Color;
    image.RaycastTarget = false;
    return image;
}

namespace
{
template <typename T>
T& Styled(Engine::GameObject& i_Object, const std::string& i_Text, float i_Size, Engine::Color i_Color,
          float i_Outline)
{
    T& text = i_Object.AddComponent<T>();
    text.SetText(i_Text);
    text.FontSize = i_Size;
    text.Tint = i_Color;
    text.OutlineColor = Palette::Ink;
    text.OutlineWidth = i_Outline;
    // The drop shadow follows the outline: passing an outline of 0 turns both off.
    text.Shadow = i_Outline > 0.0f;
    text.ShadowColor = {0.0f, 0.0f, 0.0f, 0.35f};
    text.ShadowOffset = {0.0f, -6.0f};
    text.RaycastTarget = false;
    return text;
}
} // namespace

Engine::Text& Label(Engine::GameObject& i_Object, const std::string& i_Text, float i_Size,
                    Engine::Color i_Color, float i_Outline)
{
    return Styled<Engine::Text>(i_Object, i_Text, i_Size, i_Color, i_Outline);
}

Engine::Text& RichLabel(Engine::GameObject& i_Object, const std::string& i_Text, float i_Size,
                        Engine::Color i_Color, float i_Outline)
{
    // RichText goes through the same styling as Label and is handed back as its Text base, so
    // callers can treat both alike.
    return Styled<Engine::RichText>(i_Object, i_Text, i_Size, i_Color, i_Outline);
}

PillParts PillLook(Engine::GameObject& i_Object, Engine::Color i_Color, const std::string& i_Label, float i_TextSize,
                   const std::string& i_LabelName)
{
    // The object must already have a RectTransform with its final size, as Element gives it; the
    // pill is not rebuilt if the size changes later.
    const Engine::Vector2 size = i_Object.GetComponent<Engine::RectTransform>()->SizeDelta;
    // Half the shorter side makes the ends full half circles: 400 x 120 gives a radius of 60.
    const float radius = std::min(size.x, size.y) * 0.5f;
    PillParts parts;
    parts.Group = &i_Object.AddComponent<Engine::CanvasGroup>();
    // The face takes the pointer; the shadow under it is only drawn.
    Engine::GameObject& shadow = Element(i_Object, "Shadow", {0.5f, 0.5f}, {0.0f, -10.0f}, size);
    // The shadow is the face colour times 0.7 and fully opaque, whatever alpha the face has:
    // Palette::Pink (0.99, 0.38, 0.55) becomes about (0.69, 0.27, 0.39).
    parts.Shadow = &RoundedRect(
        shadow,
        {i_Color.r * k_PillShadowShade, i_Color.g * k_PillShadowShade, i_Color.b * k_PillShadowShade, 1.0f},
        radius);
    parts.Face = &RoundedRect(Fill(i_Object, "Face"), i_Color, radius);
    parts.Hit = &Plain(i_Object, Palette::Clear);
    parts.Hit->RaycastTarget = true;
    // An empty text makes no label object, and parts.Label stays null, which WirePill checks for.
    if (!i_Label.empty())
        parts.Label = &Label(Fill(i_Object, i_LabelName), i_Label, i_TextSize);
    return parts;
}

void WirePill(KestruneSDKSlim::ExtendedButton& io_Button, const PillParts& i_Parts)
{
    io_Button.TargetGraphic = i_Parts.Face;
    io_Button.m_OriginalImage = i_Parts.Hit;
    io_Button.m_AlphaGroup = i_Parts.Group;
    // Both images are listed so that the shadow greys together with the face; with the face alone,
    // a disabled pill would keep a coloured rim.
    io_Button.m_Images = {i_Parts.Face, i_Parts.Shadow};
    io_Button.Colors.DisabledColor = {0.75f, 0.75f, 0.75f, 1.0f};
    if (i_Parts.Label)
        io_Button.m_Texts = {i_Parts.Label};
}

KestruneSDKSlim::ExtendedButton& PillButton(Engine::GameObject& i_Object, Engine::Color i_Color,
                                            const std::string& i_Label, float i_TextSize,
                                            const std::string& i_LabelName)
{
    return PillButtonOf<KestruneSDKSlim::ExtendedButton>(i_Object, i_Color, i_Label, i_TextSize, i_LabelName);
}

KestruneSDKSlim::ExtendedButton& PillButton(Engine::GameObject& i_Object, KestruneSDKSlim::ExtendedButton& i_Button,
                                            Engine::Color i_Color, const std::string& i_Label, float i_TextSize,
                                            const std::string& i_LabelName)
{
    // Adds the graphics but no button component, so i_Button keeps its own type and is wired to
    // the new pill.
    WirePill(i_Button, PillLook(i_Object, i_Color, i_Label, i_TextSize, i_LabelName));
    return i_Button;
}

KestruneSDKSlim::ExtendedButton& TouchArea(Engine::GameObject& i_Object)
{
    Engine::Image& hit = Plain(i_Object, Palette::Clear);
    // Plain leaves the pointer off; without this line the area would never be hit.
    hit.RaycastTarget = true;
    auto& button = i_Object.AddComponent<KestruneSDKSlim::ExtendedButton>();
    button.TargetGraphic = &hit;
    button.m_OriginalImage = &hit;
    button.CanDoScaleAnim = false;
    button.CanDoHaptics = false;
    return button;
}
Engine::GameObject& ScreenContent(Engine::GameObject& i_Screen)
{
    // The holder's name comes from MenuScreenBase, so both sides share one spelling.
    Engine::GameObject& group = Fill(i_Screen, KestruneSDKSlim::MenuScreenBase::k_AlphaGroupName);
    group.AddComponent<Engine::CanvasGroup>().Alpha = 0.0f;
    return group;
}

Engine::Text& TapLine(Engine::GameObject& i_Parent, const std::string& i_Name, Engine::Vector2 i_Anchor,
                      Engine::Vector2 i_Position, const std::string& i_Text, float i_TextSize)
{
    // Wide enough for the text at its size in the bold face, with a margin each side.
    const Engine::Vector2 size{static_cast<float>(i_Text.size()) * i_TextSize * 0.72f + 120.0f, i_TextSize * 1.5f};
    // A text of 12 characters at size 50 gives 12 * 50 * 0.72 + 120 = 552 wide and 75 high. The
    // length is counted in bytes, so accented or non-Latin UTF-8 text gets a wider pill, and
    // changing the returned text later does not resize it.
    Engine::GameObject& line = Element(i_Parent, i_Name, i_Anchor, i_Position, size);
    // Dark enough that white text stands out at well over 4.5 : 1 whatever lies behind.
    RoundedRect(Fill(line, "Backing"), {0.12f, 0.09f, 0.18f, 0.78f}, size.y * 0.5f);
    Engine::Text& text = Label(Fill(line, "Text"), i_Text, i_TextSize, Palette::White, i_TextSize * 0.08f);
    // The pulse sits on the parent line, so the backing and the text scale as one.
    auto& pulse = line.AddComponent<KestruneSDKSlim::Scaler>();
    pulse.FinalScale = Engine::Vector3(1.05f, 1.05f, 1.0f);
    pulse.Duration = 0.7f;
    pulse.Ease = Engine::eEase::InOutQuad;
    // Minus one repeats without end, and Yoyo runs every second loop backwards, so growing and
    // shrinking take 0.7 seconds each.
    pulse.LoopCount = -1;
    pulse.LoopType = Engine::eLoopType::Yoyo;
    pulse.PlayOnEnable = true;
    return text;
}

void Backdrop(Engine::GameObject& i_Content)
{
    // Call this before adding the rest of the content: as a later sibling it would lie over it and
    // take its pointer.
    Plain(Fill(i_Content, "Backdrop"), Palette::Shade).RaycastTarget = true;
}

Engine::GameObject& Card(Engine::GameObject& i_Parent, Engine::Vector2 i_Position, Engine::Vector2 i_Size)
{
    const Engine::Vector2 centre{0.5f, 0.5f};
    // The shadow is a sibling of the card, made first so that it lies underneath. Moving the
    // returned card afterwards leaves the shadow where it was.
    RoundedRect(Element(i_Parent, "CardShadow", centre, i_Position + Engine::Vector2(0.0f, -16.0f), i_Size),
                {0.0f, 0.0f, 0.0f, 0.25f}, 60.0f);
    Engine::GameObject& card = Element(i_Parent, "Card", centre, i_Position, i_Size);
    RoundedRect(card, Palette::Cream, 60.0f);
    return card;
}
} // namespace StillStanding::UiKit
