#include "game/scene/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/buttons/ExtendedButton.h"

namespace StillStanding::UiKit
{
Engine::GameObject& Element(Engine::GameObject& i_Parent, const std::string& i_Name, Engine::Vector2 i_Anchor,
                            Engine::Vector2 i_Position, Engine::Vector2 i_Size)
{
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
    return Styled<Engine::RichText>(i_Object, i_Text, i_Size, i_Color, i_Outline);
}

KestruneSDKSlim::ExtendedButton& PillButton(Engine::GameObject& i_Object, Engine::Color i_Color,
                                            const std::string& i_Label, float i_TextSize,
                                            const std::string& i_LabelName)
{
    return PillButton(i_Object, i_Object.AddComponent<KestruneSDKSlim::ExtendedButton>(), i_Color, i_Label,
                      i_TextSize, i_LabelName);
}

KestruneSDKSlim::ExtendedButton& PillButton(Engine::GameObject& i_Object, KestruneSDKSlim::ExtendedButton& i_Button,
                                            Engine::Color i_Color, const std::string& i_Label, float i_TextSize,
                                            const std::string& i_LabelName)
{
    const Engine::Vector2 size = i_Object.GetComponent<Engine::RectTransform>()->SizeDelta;
    const float radius = std::min(size.x, size.y) * 0.5f;
    i_Object.AddComponent<Engine::CanvasGroup>();
    // The face takes the pointer; the shadow under it is only drawn.
    Engine::GameObject& shadow = Element(i_Object, "Shadow", {0.5f, 0.5f}, {0.0f, -10.0f}, size);
    RoundedRect(shadow, {i_Color.r * 0.7f, i_Color.g * 0.7f, i_Color.b * 0.7f, 1.0f}, radius);
    Engine::GameObject& face = Fill(i_Object, "Face");
    Engine::Image& faceImage = RoundedRect(face, i_Color, radius);
    Engine::Image& hit = Plain(i_Object, Palette::Clear);
    hit.RaycastTarget = true;
    KestruneSDKSlim::ExtendedButton& button = i_Button;
    button.TargetGraphic = &faceImage;
    button.m_OriginalImage = &hit;
    button.m_AlphaGroup = i_Object.GetComponent<Engine::CanvasGroup>();
    button.m_Images = {&faceImage, shadow.GetComponent<Engine::Image>()};
    button.Colors.DisabledColor = {0.75f, 0.75f, 0.75f, 1.0f};
    if (!i_Label.empty())
    {
        Engine::GameObject& label = Fill(i_Object, i_LabelName);
        button.m_Texts = {&Label(label, i_Label, i_TextSize)};
    }
    return button;
}

KestruneSDKSlim::ExtendedButton& TouchArea(Engine::GameObject& i_Object)
{
    Engine::Image& hit = Plain(i_Object, Palette::Clear);
    hit.RaycastTarget = true;
    auto& button = i_Object.AddComponent<KestruneSDKSlim::ExtendedButton>();
    button.TargetGraphic = &hit;
    button.m_OriginalImage = &hit;
    button.CanDoScaleAnim = false;
    button.CanDoHaptics = false;
    return button;
}
} // namespace StillStanding::UiKit
