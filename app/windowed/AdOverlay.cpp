/*
 * Draws a full-screen ad and a banner strip from shapes and text made in code, and handles the
 * pointer while the ad covers the screen. The constructor builds the whole tree once, in a scene
 * manager of its own, and keeps pointers to the parts that change. Update reads the ad state from
 * the SDK and shows, hides or relabels those parts, then Build turns the tree into a draw list.
 * TakePointer relies on the flags and the SDK pointer left by the latest Update, so Update has to
 * come first.
 */
#include "app/windowed/AdOverlay.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerSize.h"
#include "game/ads/banner/BannerScreenDpi.h"
#include "game/scene/ui/UiKit.h"

#include <algorithm>
#include <cmath>

namespace StillStanding
{
using namespace UiKit;
using Engine::Color;
using Engine::Vector2;

namespace
{
const Color k_AdSky{0.52f, 0.40f, 0.86f, 1.0f};
const Color k_AdDusk{1.0f, 0.80f, 0.72f, 1.0f};
const Color k_AdDeepWater{0.07f, 0.30f, 0.66f, 1.0f};
const Color k_AdWater{0.26f, 0.62f, 0.94f, 1.0f};
const Color k_AdTile{0.96f, 0.93f, 0.88f, 1.0f};
const Color k_AdHair{0.17f, 0.10f, 0.08f, 1.0f};
const Color k_AdSkin{1.0f, 0.84f, 0.70f, 1.0f};
const Color k_AdDress{0.98f, 0.55f, 0.15f, 1.0f};
const Color k_AdDim{0.0f, 0.0f, 0.0f, 0.5f};
const Color k_AdBannerFace{0.90f, 0.25f, 0.47f, 1.0f};

// Anchors are fractions of the parent with y going up, so offsets from the top anchors are
// negative to move down into the screen.
const Vector2 k_AdMiddle{0.5f, 0.5f};
const Vector2 k_AdTop{0.5f, 1.0f};
const Vector2 k_AdBottom{0.5f, 0.0f};
const Vector2 k_AdTopRight{1.0f, 1.0f};

constexpr const char* k_RewardPromise = "Watch to the end for your reward";
constexpr const char* k_RewardEarned = "Reward earned!";

Engine::Image& AdGradient(Engine::GameObject& i_Object, Color i_Bottom, Color i_Top)
{
    // The colours are in the sprite; the white image leaves them untinted. The bottom colour comes
    // first.
    Engine::Image& image = Plain(i_Object, Palette::White);
    image.Sprite = Engine::ProceduralSprites::Shared().VerticalGradient(i_Bottom, i_Top);
    return image;
}

// The grid of floating platforms over the water, narrowing toward the horizon; one target lit
// green and one tile red per row, as in a round.
void AdPlatforms(Engine::GameObject& i_Water)
{
    struct Row
    {
        // Y is measured up from the water's lower edge and Size is the tile's width. Green and Red
        // are column indexes from 0 at the left to 3.
        float Y, Size;
        int Green, Red;
    };
    const Row rows[] = {{640.0f, 110.0f, 1, 3}, {500.0f, 140.0f, 2, 0}, {340.0f, 170.0f, 0, 2}};
    for (const Row& row : rows)
        for (int i = 0; i < 4; ++i)
        {
            // Subtracting 1.5 centres the four columns. For Size 110 the step is 143, so x runs
            // -214.5, -71.5, 71.5, 214.5 with gaps of 33 between tiles.
            const float x = (static_cast<float>(i) - 1.5f) * row.Size * 1.3f;
            const Color face = i == row.Green ? Palette::Green : i == row.Red ? Palette::Red : k_AdTile;
            // The shadow is created before its tile so that it lies beneath, lowered by 9% of the
            // size and showing as a rim under the tile.
            RoundedRect(Element(i_Water, "TileShadow", k_AdBottom, {x, row.Y - row.Size * 0.09f},
                                {row.Size, row.Size * 0.55f}),
                        {0.0f, 0.0f, 0.0f, 0.25f}, row.Size * 0.16f);
            RoundedRect(Element(i_Water, "Tile", k_AdBottom, {x, row.Y}, {row.Size, row.Size * 0.55f}), face,
                        row.Size * 0.16f);
        }
}

// The giant doll, front on: hair with two bunches, face, yellow collar, orange dress.
void AdDoll(Engine::GameObject& i_Screen)
{
    // The parts are created back to front, so their order matters: the face must follow the hair,
    // and the fringe must follow the face. The hair spans 15 to 325 in height and the face 25 to
    // 275, which leaves a thick rim of hair on top and a thin one under the chin.
    Engine::GameObject& doll = Element(i_Screen, "Doll", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 700.0f});
    RoundedRect(Element(doll, "Dress", k_AdMiddle, {0.0f, -170.0f}, {360.0f, 440.0f}), k_AdDress, 90.0f);
    RoundedRect(Element(doll, "Collar", k_AdMiddle, {0.0f, 20.0f}, {220.0f, 90.0f}), Palette::Yellow, 45.0f);
    for (float side : {-1.0f, 1.0f})
        Circle(Element(doll, "Bunch", k_AdMiddle, {side * 165.0f, 200.0f}, {130.0f, 130.0f}), k_AdHair);
    Circle(Element(doll, "Hair", k_AdMiddle, {0.0f, 170.0f}, {310.0f, 310.0f}), k_AdHair);
    Circle(Element(doll, "Face", k_AdMiddle, {0.0f, 150.0f}, {250.0f, 250.0f}), k_AdSkin);
    RoundedRect(Element(doll, "Fringe", k_AdMiddle, {0.0f, 245.0f}, {240.0f, 80.0f}), k_AdHair, 40.0f);
    for (float side : {-1.0f, 1.0f})
    {
        Circle(Element(doll, "Eye", k_AdMiddle, {side * 48.0f, 150.0f}, {34.0f, 34.0f}), k_AdHair);
        Circle(Element(doll, "Cheek", k_AdMiddle, {side * 80.0f, 105.0f}, {44.0f, 44.0f}),
               {1.0f, 0.50f, 0.55f, 0.6f});
    }
}

// A rounded dark plate with a label, for the screen's small notices.
Engine::Text& AdNotice(Engine::GameObject& i_Object, const std::string& i_Text, float i_Size)
{
    // Half the shorter side as radius gives fully round ends: a plate of 360 by 90 gets 45.
    // SizeDelta is the real size only for an object that isn't stretched between anchors, so pass
    // one with a fixed size.
    const Vector2 size = i_Object.GetComponent<Engine::RectTransform>()->SizeDelta;
    RoundedRect(i_Object, k_AdDim, std::min(size.x, size.y) * 0.5f);
    return Label(Fill(i_Object, "Text"), i_Text, i_Size, Palette::White, 0.0f);
}
} // namespace

// Later siblings lie over earlier ones, so the order of creation is the order of layers. Both the
// ad screen and the banner start hidden, and Update alone shows them. The raw pointers kept here
// point into the tree owned by m_Scenes and are good as long as it lives.
AdOverlay::AdOverlay() : m_Scenes(std::make_unique<Engine::SceneManager>())
{
    Engine::Scene& scene = m_Scenes->ActiveScene();
    Engine::GameObject& canvas = scene.CreateObject("AdOverlay");
    canvas.AddComponent<Engine::Canvas>();

    Engine::GameObject& screen = Fill(canvas, "AdScreen");
    m_AdScreen = &screen;
    AdGradient(screen, k_AdDusk, k_AdSky);
    Circle(Element(screen, "Glow", {0.5f, 0.58f}, {0.0f, 0.0f}, {860.0f, 860.0f}), {1.0f, 1.0f, 1.0f, 0.22f});
    AdDoll(screen);
    Engine::GameObject& water = Fill(screen, "Water");
    // The water takes the lowest 36% of the screen at any height, while the platforms on it keep
    // fixed offsets from its lower edge.
    water.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.36f});
    AdGradient(water, k_AdDeepWater, k_AdWater);
    AdPlatforms(water);

    Engine::Text& title = Label(Element(screen, "Title", k_AdTop, {0.0f, -330.0f}, {1000.0f, 320.0f}),
                                "STILL\nSTANDING", 150.0f, Palette::Yellow, 12.0f);
    title.LineSpacing = 0.9f;
    m_RewardLine = &Element(screen, "RewardLine", k_AdTop, {0.0f, -570.0f}, {940.0f, 110.0f});
    m_RewardText = &AdNotice(*m_RewardLine, k_RewardPromise, 48.0f);

    Engine::GameObject& play = Element(screen, "PlayNow", k_AdBottom, {0.0f, 170.0f}, {620.0f, 170.0f});
    RoundedRect(Element(play, "Shadow", k_AdMiddle, {0.0f, -12.0f}, {620.0f, 170.0f}),
                {0.17f, 0.55f, 0.32f, 1.0f}, 85.0f);
    RoundedRect(play, Palette::Green, 85.0f);
    Label(Fill(play, "Label"), "PLAY NOW", 84.0f, Palette::White, 7.0f);

    AdNotice(Element(screen, "AdTag", {0.0f, 1.0f}, {90.0f, -80.0f}, {120.0f, 70.0f}), "AD", 40.0f);
    // The count-down and the close button share the top right corner; Update shows one or the
    // other, never both.
    m_CountDown = &Element(screen, "CountDown", k_AdTopRight, {-210.0f, -80.0f}, {360.0f, 90.0f});
    m_CountDownText = &AdNotice(*m_CountDown, "", 44.0f);
    // The button's rectangle is its tap area, wider than the round face a finger aims at.
    m_CloseButton = &Element(screen, "CloseButton", k_AdTopRight, {-100.0f, -100.0f}, {190.0f, 190.0f});
    // A face of 120 in an area of 190 leaves 35 units of tappable margin on each side.
    Engine::GameObject& face = Element(*m_CloseButton, "Face", k_AdMiddle, {0.0f, 0.0f}, {120.0f, 120.0f});
    Circle(face, {0.0f, 0.0f, 0.0f, 0.6f});
    Ring(Fill(face, "Rim"), Palette::White, 0.1f);
    Label(Fill(face, "Cross"), "\u2715", 64.0f, Palette::White, 0.0f);
    screen.SetActive(false);

    Engine::GameObject& banner = Fill(canvas, "BannerStrip");
    m_Banner = &banner;
    m_BannerRect = banner.GetComponent<Engine::RectTransform>();
    // Anchored to both lower corners, the strip follows the canvas width, and SizeDelta.y alone
    // sets its height. The pivot on the lower edge makes it grow upward.
    m_BannerRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    m_BannerRect->Pivot = {0.5f, 0.0f};
    AdGradient(banner, k_AdBannerFace, Palette::Pink);
    // The zero positions and sizes of the banner's parts are placeholders until LayoutBanner fills
    // them in.
    Engine::GameObject& icon = Element(banner, "Icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    m_BannerIcon = icon.GetComponent<Engine::RectTransform>();
    Circle(icon, k_AdHair);
    Engine::GameObject& iconFace = Element(icon, "Face", k_AdMiddle, {0.0f, 0.0f}, {0.0f, 0.0f});
    m_BannerIconFace = iconFace.GetComponent<Engine::RectTransform>();
    Circle(iconFace, k_AdSkin);
    Engine::GameObject& text = Element(banner, "Text", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    m_BannerTextRect = text.GetComponent<Engine::RectTransform>();
    m_BannerTextRect->Pivot = {0.0f, 0.5f};
    m_BannerText = &Label(text, "Still Standing \u2014 play the next level!", 40.0f, Palette::White, 0.0f);
    m_BannerText->HorizontalAlign = Engine::eHorizontalAlign::Left;
    m_BannerText->Wrap = false;
    Engine::GameObject& playSmall = Element(banner, "Play", {1.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    m_BannerPlay = playSmall.GetComponent<Engine::RectTransform>();
    // With the pivot on the right edge, the button's offset is the gap to the end of the strip,
    // whatever the button's width.
    m_BannerPlay->Pivot = {1.0f, 0.5f};
    RoundedRect(playSmall, Palette::Yellow, 40.0f);
    m_BannerPlayText = &Label(Fill(playSmall, "Label"), "PLAY", 40.0f, Palette::Ink, 0.0f);
    banner.SetActive(false);
}

// Defined here, where Engine::SceneManager is a complete type, as its owning pointer needs in
// order to delete it.
AdOverlay::~AdOverlay() = default;

void AdOverlay::Update(Engine::IAdSdk* i_Sdk)
{
    // Kept for the close tap in TakePointer, so the SDK must outlive the time until the next
    // Update. Null counts as no ad and no banner.
    m_Sdk = i_Sdk;
    const std::optional<Engine::FullScreenAdState> ad = i_Sdk ? i_Sdk->FullScreenAd() : std::nullopt;
    m_IsCovering = ad.has_value();
    m_AdScreen->SetActive(m_IsCovering);
    if (ad)
    {
        const bool reward = ad->Kind == Engine::eFullScreenAdKind::RewardVideo;
        // An ad closable after 5 seconds and shown for 2.3 has 2.7 left. Rounding up shows that as
        // 3, and the number never reads 0 while the ad is still locked.
        const double left = ad->SecondsUntilClosable - ad->SecondsShown;
        m_IsClosable = left <= 0.0;
        std::string count;
        if (!m_IsClosable)
            count = std::string(reward ? "Reward in " : "Close in ") +
                    std::to_string(std::max(1, static_cast<int>(std::ceil(left))));
        // The label is set only when its wording changes, about once a second, rather than on
        // every frame.
        if (count != m_CountDownShown)
        {
            m_CountDownShown = count;
            m_CountDownText->SetText(count);
        }
        // Empty for an ad without a reward, whose line is hidden below. For a reward video the
        // wording changes at the moment the close button appears.
        const std::string rewardLine = !reward ? "" : m_IsClosable ? k_RewardEarned : k_RewardPromise;
        if (rewardLine != m_RewardShown)
        {
            m_RewardShown = rewardLine;
            m_RewardText->SetText(rewardLine);
        }
        m_CountDown->SetActive(!m_IsClosable);
        m_CloseButton->SetActive(m_IsClosable);
        m_RewardLine->SetActive(reward);
    }
    else
    {
        m_IsClosable = false;
        // Forgets a press begun on an ad that has since gone, so that its release can't close the
        // next one.
        m_PressOnClose = false;
    }

    // A full-screen ad hides the banner even while the SDK still reports it as showing.
    const bool banner = i_Sdk && i_Sdk->IsBannerShowing() && !m_IsCovering;
    m_Banner->SetActive(banner);
    if (banner)
    {
        // The banner's height comes in screen pixels while the layout works in canvas units: 150
        // pixels at a scale factor of 1.5 make 100 units.
        const int pixels =
            KestruneSDKSlim::BannerHeightPixels(Engine::Screen::Height(), KestruneSDKSlim::BannerScreenDpi());
        const Engine::Canvas& canvas = *m_BannerRect->GetCanvas();
        LayoutBanner({canvas.Size().x, static_cast<float>(pixels) / canvas.ScaleFactor()});
    }
}

void AdOverlay::LayoutBanner(Vector2 i_Size)
{
    // Everything below follows from the size and the fixed banner text, so an unchanged size needs
    // no new layout.
    if (i_Size == m_BannerSize)
        return;
    m_BannerSize = i_Size;
    m_BannerRect->SizeDelta = {0.0f, i_Size.y};
    // The row of icon, line and button keeps a phone banner's proportions however tall the strip.
    const float row = std::min(i_Size.y, 130.0f);
    m_BannerIcon->AnchoredPosition = {row * 0.6f, 0.0f};
    m_BannerIcon->SizeDelta = Vector2(row * 0.72f);
    m_BannerIconFace->SizeDelta = Vector2(row * 0.5f);
    m_BannerPlay->AnchoredPosition = {-row * 0.25f, 0.0f};
    m_BannerPlay->SizeDelta = {row * 2.0f, row * 0.62f};
    m_BannerPlayText->FontSize = row * 0.34f;
    // For a strip 1080 wide with a row of 100, the text gets 720 units, from 115 to 835. The
    // button, 200 wide with a gap of 25 on its right, starts at 855, so the two stay 20 apart. The
    // floor of 1 keeps the width positive on a very narrow strip.
    const float textWidth = std::max(i_Size.x - row * 3.6f, 1.0f);
    m_BannerTextRect->AnchoredPosition = {row * 1.15f, 0.0f};
    m_BannerTextRect->SizeDelta = {textWidth, i_Size.y};
    // About 0.6 em a character: the line fits its width on one line.
    const float characters = static_cast<float>(m_BannerText->GetText().size());
    // The length counts bytes, and the dash takes three in UTF-8, so the estimate errs toward a
    // smaller font. With 720 units and 39 bytes the width allows about 30.8, below the row's limit
    // of 36, so the width decides.
    m_BannerText->FontSize = std::min(row * 0.36f, textWidth / (0.6f * characters));
}

void AdOverlay::Build(Engine::UiDrawList& o_List)
{
    m_Renderer.Build(*m_Scenes, o_List);
}

bool AdOverlay::TakePointer(Engine::ePointerPhase i_Phase, Engine::Vector2 i_At)
{
    // Evaluated at the press and again at the release, since the finger may slide away or the ad
    // may change in between.
    const auto onClose = [&]
    {
        return m_IsCovering && m_IsClosable &&
               m_CloseButton->GetComponent<Engine::RectTransform>()->ContainsScreenPoint(i_At);
    };
    switch (i_Phase)
    {
    case Engine::ePointerPhase::Press:
        // With no ad up the press is left to whatever lies below. Otherwise the whole screen takes
        // it, on the cross or not. The later phases answer true in either case, so only the answer
        // to a press tells whether an ad is up.
        if (!m_IsCovering)
            return false;
        m_PressOnClose = onClose();
        return true;
    case Engine::ePointerPhase::Move:
        return true;
    case Engine::ePointerPhase::Release:
        // Both ends of the tap must be on the cross while the ad can be closed; a press made
        // during the count-down doesn't count, even if the cross appears under the finger. The
        // flags stay as they are here, and the next Update picks up the change.
        if (m_PressOnClose && onClose() && m_Sdk)
            m_Sdk->CloseFullScreenAd();
        m_PressOnClose = false;
        return true;
    case Engine::ePointerPhase::Cancel:
        // A cancelled touch drops the press without closing anything.
        m_PressOnClose = false;
        return true;
    }
    return true;
}

bool AdOverlay::IsBannerShown() const
{
    return m_Banner->ActiveSelf();
}

bool AdOverlay::IsCloseButtonShown() const
{
    // The button keeps its own active flag when the ad screen is hidden around it, so that flag
    // alone could still be true after the ad has gone.
    return m_IsCovering && m_CloseButton->ActiveSelf();
}

const std::string& AdOverlay::CountDownText() const
{
    // Empty once the ad can be closed. Update doesn't touch it while no ad is up, so it keeps its
    // last value until the next ad.
    return m_CountDownShown;
}

const std::string& AdOverlay::RewardText() const
{
    return m_RewardShown;
}

Engine::Vector2 AdOverlay::CloseButtonPosition() const
{
    return m_CloseButton->GetComponent<Engine::RectTransform>()->ScreenPosition();
}

float AdOverlay::BannerPixelHeight() const
{
    const Engine::Canvas* canvas = m_BannerRect->GetCanvas();
    // Turns canvas units back into pixels, the reverse of the division in Update: 100 units at a
    // scale factor of 1.5 give 150.
    return m_BannerRect->Rect().Size.y * (canvas ? canvas->ScaleFactor() : 1.0f);
}
} // namespace StillStanding
