/*
 * Builds the rate-us popup object by object and hands back its controller component, with the
 * canvas switched off. The look comes from one shared schema, whose sprites and colours are put on
 * the panel, title, stars and Yes button. Each graphic that takes part is also stored in the
 * RateUsPopUp component, so the popup works on the very objects made here. The component exists
 * before the stars, because the star loop reads its default state and appends to its lists.
 */
#include "game/scene/ui/RateUsAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "game/scene/ui/UiKit.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/rateus/RateUsPopUp.h"
#include "game/ui/rateus/RateUsPopupSchema.h"

#include <string>

namespace StillStanding
{
using namespace KestruneSDKSlim;
using namespace UiKit;
using Engine::Vector2;

namespace
{
// Above the menu screens, below the debug overlays.
constexpr int k_RateUsSortOrder = 20;
constexpr int k_StarCount = 5;
constexpr float k_StarInnerRatio = 0.45f;

// The one look of this game; built once, shared by every assembled scene.
const RateUsPopupSchema& GameLook()
{
    // Built on the first call and kept until the program ends. The popup stores the address of
    // this object, so it must stay a static and not become a local copy.
    static const RateUsPopupSchema s_Look = []
    {
        Engine::ProceduralSprites& sprites = Engine::ProceduralSprites::Shared();
        RateUsPopupSchema look;
        look.PanelBg = sprites.RoundedRect(60.0f);
        look.TitleBg = sprites.RoundedRect(70.0f);
        look.TitleTextColor = Palette::Yellow;
        look.StarOn = sprites.Star(k_StarInnerRatio);
        look.StarOff = sprites.Star(k_StarInnerRatio, 0.12f);
        look.YesButtonBg = sprites.RoundedRect(65.0f);
        look.YesButtonTextColor = Palette::White;
        return look;
    }();
    return s_Look;
}

// Anchors as fractions of the parent with y growing upwards, so offsets from the top edge are
// negative and offsets from the bottom edge positive.
const Vector2 k_PopupCentre{0.5f, 0.5f};
const Vector2 k_PopupTop{0.5f, 1.0f};
const Vector2 k_PopupBottom{0.5f, 0.0f};

// The answers sit 290 apart and are 250 wide, which leaves a gap of 40 between neighbours.
ExtendedButton& AnswerButton(Engine::GameObject& i_Panel, const char* i_Name, const char* i_Label, float i_X,
                             Engine::Color i_Color)
{
    Engine::GameObject& object = Element(i_Panel, i_Name, k_PopupBottom, {i_X, 130.0f}, {250.0f, 130.0f});
    return PillButton(object, i_Color, i_Label, 60.0f);
}
} // namespace

RateUsPopUp& AssembleRateUsPopup(Engine::Scene& i_Scene)
{
    const RateUsPopupSchema& look = GameLook();
    Engine::GameObject& holder = i_Scene.CreateObject("RateUsPopUp");
    // The canvas is a child of the holder, so switching it off hides the visuals while the holder,
    // which carries the popup component, stays active.
    Engine::GameObject& root = i_Scene.CreateObject("RateUsCanvas", &holder);
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SortOrder = k_RateUsSortOrder;

    // Modal: the backdrop keeps every press off what lies behind.
    Plain(Fill(root, "Backdrop"), Palette::Shade).RaycastTarget = true;

    // Made before the panel and 16 lower at the same size, so only a strip of it shows below the
    // panel.
    RoundedRect(Element(root, "PanelShadow", k_PopupCentre, {0.0f, -16.0f}, {920.0f, 860.0f}),
                {0.0f, 0.0f, 0.0f, 0.25f}, 60.0f);
    Engine::GameObject& panel = Element(root, "Panel", k_PopupCentre, {0.0f, 0.0f}, {920.0f, 860.0f});
    Engine::Image& panelBg = RoundedRect(panel, Palette::Cream, 60.0f);
    // Replaces the sprite set by RoundedRect with the schema's; the cream tint stays.
    panelBg.Sprite = look.PanelBg;

    Engine::GameObject& titleBack = Element(panel, "TitleBg", k_PopupTop, {0.0f, -150.0f}, {820.0f, 220.0f});
    Engine::Image& titleBg = RoundedRect(titleBack, Palette::Pink, 70.0f);
    titleBg.Sprite = look.TitleBg;
    Engine::GameObject& titleObject =
        Element(titleBack, "Title", k_PopupCentre, {0.0f, 0.0f}, {760.0f, 200.0f});
    Engine::Text& title = Label(titleObject, "Enjoying Still Standing?", 76.0f, look.TitleTextColor, 7.0f);
    title.LineSpacing = 0.95f;

    Label(Element(panel, "Question", k_PopupTop, {0.0f, -335.0f}, {800.0f, 90.0f}),
          "Tap a star to rate the game", 48.0f, Palette::Ink, 0.0f);

    auto& popup = holder.AddComponent<RateUsPopUp>();
    popup.CanvasRoot = &canvas;
    popup.Schemas = {&look};
    popup.SelectedSchema = &look;
    // Must be set before the star loop, which picks each star's first sprite from it.
    popup.StarsOnByDefault = false;
    popup.PanelBg = &panelBg;
    popup.TitleBg = &titleBg;
    popup.TitleText = &title;

    // Siblings in order under one row: a star's place there is its index.
    Engine::GameObject& row = Element(panel, "Stars", k_PopupCentre, {0.0f, -45.0f}, {850.0f, 170.0f});
    constexpr float k_Spacing = 165.0f;
    for (int i = 0; i < k_StarCount; ++i)
    {
        // Centres the row on zero: with five stars the middle index is 2, so x runs -330, -165, 0,
        // 165, 330. At 150 wide, neighbours are 15 apart.
        const float x = (static_cast<float>(i) - (k_StarCount - 1) * 0.5f) * k_Spacing;
        Engine::GameObject& star =
            Element(row, "Star " + std::to_string(i + 1), k_PopupCentre, {x, 0.0f}, {150.0f, 150.0f});
        Engine::Image& image = Plain(star, Palette::Yellow);
        image.Sprite = popup.StarsOnByDefault ? look.StarOn : look.StarOff;
        image.RaycastTarget = true;
        auto& button = star.AddComponent<ExtendedButton>();
        button.TargetGraphic = &image;
        button.m_OriginalImage = &image;
        // Both lists grow in the same pass, so index i means the same star in each of them and in
        // the row.
        popup.Stars.push_back(&image);
        popup.StarsButtons.push_back(&button);
    }

    popup.ButtonLater = &AnswerButton(panel, "ButtonLater", "Later", -290.0f, Palette::Grey);
    popup.ButtonNo = &AnswerButton(panel, "ButtonNo", "No", 0.0f, Palette::Red);
    ExtendedButton& yes = AnswerButton(panel, "ButtonYes", "Yes", 290.0f, Palette::Green);
    popup.ButtonYes = &yes;
    // The pill's background is the descendant named "Face". If it is not found, the popup's
    // YesButtonBg is left as it was.
    if (Engine::Image* face = yes.GetGameObject().FindDescendantComponent<Engine::Image>("Face"))
    {
        face->Sprite = look.YesButtonBg;
        popup.YesButtonBg = face;
    }
    if (!yes.m_Texts.empty())
    {
        yes.m_Texts.front()->Tint = look.YesButtonTextColor;
        popup.YesButtonTextColor = yes.m_Texts.front();
    }

    // Last step: the popup is returned complete but hidden.
    root.SetActive(false);
    return popup;
}
} // namespace StillStanding
