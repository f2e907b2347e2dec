/*
 * Builds the three level-end screens (completed, revive, failed) as object trees under the menus
 * object, entirely in code. Each builder obtains its screen and content object from ScreenObject,
 * adds children from back to front, calls SetRefs on the screen and then deactivates it. Many
 * children are named with constants taken from the screen, button and sender classes, so the names
 * tie this layout to the code that drives it. Small helpers supply the shared parts: confetti
 * bursts, pulses, coin panels, video badges and late text buttons. Nothing here opens a screen or
 * chooses between alternative groups placed on the same spot.
 */
#include "game/scene/ui/LevelEndAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/economy/collectables/CoinSender.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/scene/ui/SkinIcons.h"
#include "game/scene/ui/UiKit.h"
#include "game/themes/PaletteTint.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/screens/levelend/Button_ClaimMoney_RV_1.h"
#include "game/ui/screens/levelend/Screen_LevelCompleted.h"
#include "game/ui/screens/levelend/Screen_LevelFailed.h"
#include "game/ui/screens/levelend/Screen_LevelFailedwithRevive.h"
#include "game/util/animators/Rotator.h"
#include "game/util/animators/Scaler.h"

#include <array>
#include <memory>
#include <string>

namespace StillStanding
{
using namespace KestruneSDKSlim;
using namespace UiKit;
using Engine::Vector2;

namespace
{
// Anchor points as fractions of the parent's size, with y running upward. Offsets count from the
// anchor, so children of k_EndTop use negative y to move down (a title at -200 sits 200 units
// below the top edge) and children of k_EndBottom use positive y.
const Vector2 k_EndTop{0.5f, 1.0f};
const Vector2 k_EndCentre{0.5f, 0.5f};
const Vector2 k_EndBottom{0.5f, 0.0f};

// The dial: from +80 degrees (arrow to the left) down to -80 (to the right); the x4 segment in
// the middle is the narrow one.
const std::array<float, 5> k_DialAngles{80.0f, 40.0f, 10.0f, -10.0f, -80.0f};
// One colour for each gap between neighbouring dial angles, so this array has to stay exactly one
// shorter than k_DialAngles: five angles bound four segments, and the segment loop indexes both
// arrays with the same counter.
const std::array<Engine::Color, 4> k_DialColors{Palette::Teal, Palette::Green, Palette::Pink,
                                                Palette::Yellow};
// Radius of the full circle the segments are cut from. The dial's rectangle is 600 by 300, only
// the upper half, with the circle's centre on its bottom edge.
constexpr float k_DialRadius = 300.0f;

// Burst copies every entry into the component's own Colors array, so adding a colour here also
// needs a free slot there.
const std::array<Engine::Color, 5> k_ConfettiColors{Palette::Pink, Palette::Teal, Palette::Yellow,
                                                    Palette::Green, Palette::White};

// Adds a confetti burst in the shared colours. Capacity leaves half as much room again as one
// burst needs, in integer arithmetic: 50 gives 75 and 24 gives 36. Callers pass different fixed
// seeds so that bursts shown together do not share one random sequence.
Engine::UiParticleBurst& Burst(Engine::GameObject& i_Object, int i_Count, uint64_t i_Seed)
{
    auto& burst = i_Object.AddComponent<Engine::UiParticleBurst>();
    burst.Count = i_Count;
    burst.Capacity = i_Count + i_Count / 2;
    for (size_t i = 0; i < k_ConfettiColors.size(); ++i)
        burst.Colors[i] = k_ConfettiColors[i];
    burst.ColorCount = static_cast<int>(k_ConfettiColors.size());
    burst.SetSeed(i_Seed);
    return burst;
}

// A pulse that pops its object up and back, restarted by its owner.
Scaler& Pulse(Engine::GameObject& i_Object, float i_From)
{
    // The scale runs from i_From to the natural size. OutBack overshoots its end value, so a pulse
    // starting at 1.25 dips slightly below 1 before it settles there.
    auto& pulse = i_Object.AddComponent<Scaler>();
    pulse.SetInitialScaleStart = true;
    pulse.InitialScale = Engine::Vector3(i_From, i_From, 1.0f);
    pulse.FinalScale = Engine::Vector3(1.0f);
    pulse.Duration = 0.25f;
    pulse.Ease = Engine::eEase::OutBack;
    return pulse;
}

// A pill's face and shadow (PillLook's) take the player's palette for the role.
void PaletteFace(Engine::GameObject& i_Pill, eSignalRole i_Role)
{
    // Only direct children are searched, and by name, so this has to run after the pill has been
    // built. A part with another name is passed over silently and gets no tint. The shadow takes
    // the same role as the face but with its own shade factor.
    for (Engine::GameObject* part : i_Pill.Children())
        if (part->Name() == "Face" || part->Name() == "Shadow")
        {
            auto& tint = part->AddComponent<PaletteTint>();
            tint.Role = i_Role;
            tint.Shade = part->Name() == "Shadow" ? k_PillShadowShade : 1.0f;
        }
}

// Box height and the last Label argument both follow the text size, so a heading keeps its
// proportions: size 120 gives a box 168 high and a value of 10.8. The width is fixed at 1000,
// whatever the text's length.
Engine::Text& Heading(Engine::GameObject& i_Parent, const std::string& i_Name, const std::string& i_Text,
                      float i_Y, float i_Size, Engine::Color i_Color)
{
    return Label(Element(i_Parent, i_Name, k_EndTop, {0.0f, i_Y}, {1000.0f, i_Size * 1.4f}), i_Text, i_Size,
                 i_Color, i_Size * 0.09f);
}

// The video badge of a reward-video button, at its left.
void VideoBadge(Engine::GameObject& i_Button, float i_X)
{
    // Anchored to the middle of the button's left edge, so i_X is the badge centre's distance from
    // that edge. At 90, the 96 wide badge covers 42 to 138, which the caller has to keep free of
    // text.
    Engine::GameObject& badge = Element(i_Button, "Video Icon", {0.0f, 0.5f}, {i_X, 6.0f}, {96.0f, 72.0f});
    RoundedRect(badge, Palette::White, 18.0f);
    // The play triangle is a text character, so the font in use has to contain that glyph.
    Label(Fill(badge, "Play"), "\u25B6", 44.0f, Palette::Pink, 0.0f);
}

// A coin and its amount on a panel, with both coin senders on the panel, the amount on their text
// and the coins starting from the icon. Returns the group holding the two.
Engine::GameObject& CoinPanel(Engine::GameObject& i_Panel, const std::string& i_GroupName, Vector2 i_At,
                              float i_TextSize)
{
    Engine::GameObject& group = Element(i_Panel, i_GroupName, k_EndCentre, i_At, {300.0f, 110.0f});
    // The icon and the text carry the names declared by CollectableSender and are created before
    // either SetRefs call below. Keep that order when adding parts.
    Engine::GameObject& icon = Element(group, Collectable::CollectableSender::k_IconName, {0.0f, 0.5f},
                                       {50.0f, 0.0f}, {84.0f, 84.0f});
    Circle(icon, Palette::Yellow);
    Ring(Fill(icon, "Rim"), {0.85f, 0.62f, 0.16f, 1.0f}, 0.16f);
    Engine::Text& text = Label(Element(group, Collectable::CollectableSender::k_TextName, {0.0f, 0.5f},
                                       {190.0f, 0.0f}, {190.0f, 110.0f}),
                               "0", i_TextSize, Palette::White, 6.0f);
    // The text box starts just right of the icon (about 95 against the icon's right edge at 92),
    // so with left alignment a longer amount grows away from the coin instead of over it.
    text.HorizontalAlign = Engine::eHorizontalAlign::Left;

    auto& sender = i_Panel.AddComponent<Collectable::CollectableSender>();
    sender.SetRefs();
    auto& legacy = i_Panel.AddComponent<UI::CoinSender>();
    legacy.SetRefs();
    // Assigned after SetRefs so that these two pointers stand, whatever SetRefs stored in them.
    legacy.m_CoinText = &text;
    legacy.m_CoinIcon = icon.GetComponent<Engine::RectTransform>();
    return group;
}

// Senders with nothing to show: the coins start from a small point at the panel's centre.
void SilentSenders(Engine::GameObject& i_Panel)
{
    // The object has a rectangle but no graphic, so it marks a position without drawing anything.
    // It has to exist before SetRefs runs on the next line.
    Engine::GameObject& from = Element(i_Panel, Collectable::CollectableSender::k_IconName, k_EndCentre,
                                       {0.0f, 0.0f}, {80.0f, 80.0f});
    i_Panel.AddComponent<Collectable::CollectableSender>().SetRefs();
    auto& legacy = i_Panel.AddComponent<UI::CoinSender>();
    // The icon is handed over directly here, and no text is assigned, because this panel shows no
    // amount.
    legacy.m_CoinIcon = from.GetComponent<Engine::RectTransform>();
}

// An underlined word that takes a tap and fades in late ("No thanks", "Lose it").
ExtendedButton_FadeAnim& LateTextButton(Engine::GameObject& i_Object, const std::string& i_Text)
{
    Engine::CanvasGroup& group = i_Object.AddComponent<Engine::CanvasGroup>();
    // The word starts fully transparent. The same group is handed to the button below as
    // m_AlphaGroup, and nothing in this function raises the alpha.
    group.Alpha = 0.0f;
    // A clear image over the whole rectangle is the tap target, so a tap beside the letters counts
    // too. RaycastTarget is set explicitly because this image exists only to be hit.
    Engine::Image& hit = Plain(i_Object, Palette::Clear);
    hit.RaycastTarget = true;
    auto& button = i_Object.AddComponent<ExtendedButton_FadeAnim>();
    button.TargetGraphic = &hit;
    button.m_OriginalImage = &hit;
    button.m_AlphaGroup = &group;
    Engine::Text& label = Label(Fill(i_Object, "Label"), i_Text, 64.0f, {1.0f, 1.0f, 1.0f, 0.85f}, 5.0f);
    // SizeDelta equals the real size only while the element's anchors coincide, so callers pass an
    // element with a fixed size. A width of 520 gives an underline of 286.
    const Vector2 size = i_Object.GetComponent<Engine::RectTransform>()->SizeDelta;
    RoundedRect(Element(i_Object, "Underline", k_EndBottom, {0.0f, 14.0f}, {size.x * 0.55f, 6.0f}),
                {1.0f, 1.0f, 1.0f, 0.6f}, 3.0f);
    button.m_Texts = {&label};
    return button;
}

// A wedge of the dial from i_From down to i_To degrees (0 straight up, positive to the left).
void DialSegment(Engine::GameObject& i_Dial, int i_Index, float i_From, float i_To, Engine::Color i_Color)
{
    // Each wedge is a full circle centred on the middle of the dial's bottom edge, of which only a
    // slice is filled. The angles have to fall from i_From to i_To, otherwise the fill amount
    // turns negative.
    Engine::GameObject& wedge = Element(i_Dial, "Segment " + std::to_string(i_Index), k_EndBottom,
                                        {0.0f, 0.0f}, {2.0f * k_DialRadius, 2.0f * k_DialRadius});
    Engine::Image& image = Circle(wedge, i_Color);
    image.Type = Engine::eImageType::Filled;
    image.FillMethod = Engine::eFillMethod::Radial360;
    image.FillOrigin = static_cast<int>(Engine::eFillOrigin::RadialTop);
    image.FillClockwise = true;
    // The fill starts at the top and runs clockwise, and the rotation below turns that start to
    // i_From. For 80 to 40 degrees the slice is 40/360, about 0.11 of the circle, turned 80
    // degrees to the left.
    image.FillAmount = (i_From - i_To) / 360.0f;
    wedge.GetTransform().SetLocalRotation(
        Engine::Quaternion(glm::radians(Engine::Vector3(0.0f, 0.0f, i_From))));

    // The label sits on the segment's bisector at 78% of the radius. For 80 to 40 degrees the
    // middle is 60, the radius 234 and the position about (-203, 117); sine is negated because
    // positive angles lean left. It is a child of the dial, not of the rotated wedge, so the text
    // stays upright.
    const float middle = glm::radians(0.5f * (i_From + i_To));
    const float radius = k_DialRadius * 0.78f;
    Label(Element(i_Dial, "Multiplier " + std::to_string(i_Index + Button_ClaimMoney_RV_1::k_StartMultiplier),
                  k_EndBottom, {-std::sin(middle) * radius, std::cos(middle) * radius}, {120.0f, 80.0f}),
          "x" + std::to_string(i_Index + Button_ClaimMoney_RV_1::k_StartMultiplier), 50.0f, Palette::White,
          5.0f);
}

// The claim control: the dial with the arrow on top, and the claim video button below it with the
// multiplied amount.
void AssembleClaimControl(Engine::GameObject& i_Card)
{
    Engine::GameObject& root = Element(i_Card, Screen_LevelCompleted::k_ClaimButtonName, k_EndCentre,
                                       {0.0f, -260.0f}, {760.0f, 600.0f});
    auto& claim = root.AddComponent<Button_ClaimMoney_RV_1>();
    // The control receives the same angles that draw the segments, so changing k_DialAngles moves
    // the picture and the control's boundaries together.
    claim.m_MultiplierAngles.assign(k_DialAngles.begin(), k_DialAngles.end());

    Engine::GameObject& dial =
        Element(root, "Dial", k_EndCentre, {0.0f, 110.0f}, {2.0f * k_DialRadius, k_DialRadius});
    // Created before the segments so that it lies beneath them and shows only as a border: 12
    // units beyond their radius and 3 degrees past each end. The filled part is (160 + 6)/360,
    // about 0.46 of the circle, starting at 83 degrees.
    Engine::GameObject& rim = Element(dial, "Rim", k_EndBottom, {0.0f, 0.0f},
                                      {2.0f * k_DialRadius + 24.0f, 2.0f * k_DialRadius + 24.0f});
    Engine::Image& rimImage = Circle(rim, Palette::Ink);
    rimImage.Type = Engine::eImageType::Filled;
    rimImage.FillMethod = Engine::eFillMethod::Radial360;
    rimImage.FillOrigin = static_cast<int>(Engine::eFillOrigin::RadialTop);
    rimImage.FillAmount = (k_DialAngles.front() - k_DialAngles.back() + 6.0f) / 360.0f;
    rim.GetTransform().SetLocalRotation(
        Engine::Quaternion(glm::radians(Engine::Vector3(0.0f, 0.0f, k_DialAngles.front() + 3.0f))));
    for (size_t i = 0; i + 1 < k_DialAngles.size(); ++i)
        DialSegment(dial, static_cast<int>(i), k_DialAngles[i], k_DialAngles[i + 1], k_DialColors[i]);

    // Pivoted at its foot, where the dial's centre is: the arrow turns about it.
    Engine::GameObject& arrow = Element(dial, Button_ClaimMoney_RV_1::k_RewardArrowName, k_EndBottom,
                                        {0.0f, 0.0f}, {34.0f, k_DialRadius * 0.96f});
    arrow.GetComponent<Engine::RectTransform>()->Pivot = {0.5f, 0.0f};
    RoundedRect(arrow, Palette::Ink, 17.0f);
    RoundedRect(Element(arrow, "Shine", k_EndCentre, {0.0f, 10.0f}, {12.0f, k_DialRadius * 0.8f}),
                Palette::White, 6.0f);
    // The arrow starts on the first boundary, at 80 degrees. The value given to the Rotator is the
    // span between the outer boundaries, -80 - 80 = -160, rather than the last angle itself. A
    // loop count of -1 with Yoyo keeps it swinging back and forth.
    arrow.GetTransform().SetLocalRotation(
        Engine::Quaternion(glm::radians(Engine::Vector3(0.0f, 0.0f, k_DialAngles.front()))));
    auto& swing = arrow.AddComponent<Rotator>();
    swing.FinalLocalRotation = Engine::Vector3(0.0f, 0.0f, k_DialAngles.back() - k_DialAngles.front());
    swing.LoopCount = -1;
    swing.LoopType = Engine::eLoopType::Yoyo;
    Engine::GameObject& hub = Element(dial, "Hub", k_EndBottom, {0.0f, 0.0f}, {90.0f, 90.0f});
    Circle(hub, Palette::Ink);
    Circle(Element(hub, "Cap", k_EndCentre, {0.0f, 0.0f}, {50.0f, 50.0f}), Palette::Yellow);

    Engine::GameObject& button = Element(root, Button_ClaimMoney_RV_1::k_VideoButtonName, k_EndCentre,
                                         {0.0f, -190.0f}, {640.0f, 170.0f});
    // The button's visible amount comes from the coin group added below, whose text is appended to
    // m_Texts so that the button handles it along with its own. Building the pill first also gives
    // PaletteFace its parts to tint.
    auto& video = PillButtonOf<ExtendedButton_RV>(button, Palette::Green, "", 0.0f);
    PaletteFace(button, eSignalRole::Go);
    VideoBadge(button, 90.0f);
    Engine::GameObject& coins =
        CoinPanel(button, Button_ClaimMoney_RV_1::k_CoinGroupName, {60.0f, 0.0f}, 84.0f);
    Pulse(coins, 1.25f);
    video.m_Texts.push_back(
        coins.FindDescendantComponent<Engine::Text>(Collectable::CollectableSender::k_TextName));
    // Called last, when the arrow, the video button and the coin group all exist under the names
    // the control declares.
    claim.SetRefs();
}

// Adds a tinted image centred in its parent. No picture is assigned here; the completed screen is
// given a function that supplies reward pictures.
Engine::Image& RewardImage(Engine::GameObject& i_Parent, const char* i_Name, Vector2 i_At, Vector2 i_Size,
                           Engine::Color i_Tint)
{
    Engine::Image& image = Plain(Element(i_Parent, i_Name, k_EndCentre, i_At, i_Size), i_Tint);
    return image;
}

// The bar toward the next skin: the silhouette, the picture filling it from the feet, the percent.
void AssembleProgressRoot(Engine::GameObject& i_Card)
{
    // This root, the cash root and the complete root have the same anchor, offset and size on the
    // card, so they are alternatives for one spot. None is switched off here.
    Engine::GameObject& root = Element(i_Card, Screen_LevelCompleted::k_ProgressRootName, k_EndTop,
                                       {0.0f, -290.0f}, {700.0f, 480.0f});
    Circle(Element(root, "Glow", k_EndCentre, {0.0f, 20.0f}, {420.0f, 420.0f}), {1.0f, 0.82f, 0.36f, 0.35f});
    RewardImage(root, Screen_LevelCompleted::k_SilhouetteName, {0.0f, 20.0f}, {300.0f, 400.0f},
                {0.23f, 0.18f, 0.30f, 0.55f});
    // Same place and size as the silhouette and created after it, so as FillAmount rises from 0
    // the picture covers the silhouette exactly. Change both rectangles together or the two drift
    // apart.
    Engine::Image& fill =
        RewardImage(root, Screen_LevelCompleted::k_FillName, {0.0f, 20.0f}, {300.0f, 400.0f}, Palette::White);
    fill.Type = Engine::eImageType::Filled;
    fill.FillMethod = Engine::eFillMethod::Vertical;
    fill.FillAmount = 0.0f;
    Engine::GameObject& badge = Element(root, "Percent Badge", k_EndBottom, {0.0f, 10.0f}, {260.0f, 96.0f});
    RoundedRect(badge, Palette::Pink, 48.0f);
    Label(Fill(badge, Screen_LevelCompleted::k_FillTextName), "0%", 64.0f, Palette::White, 5.0f);
}

// With no skin left to earn: a heap of coins.
void AssembleCashRoot(Engine::GameObject& i_Card)
{
    Engine::GameObject& root =
        Element(i_Card, Screen_LevelCompleted::k_CashRootName, k_EndTop, {0.0f, -290.0f}, {700.0f, 480.0f});
    // Listed in drawing order, since later coins lie over earlier ones. The coins are 190 wide and
    // the outer two of the bottom row stand 220 apart, so the third, between them, overlaps both.
    const Vector2 heap[] = {
        {-110.0f, -40.0f}, {110.0f, -40.0f}, {0.0f, 0.0f}, {-55.0f, 110.0f}, {55.0f, 110.0f}};
    int index = 0;
    for (const Vector2 at : heap)
    {
        Engine::GameObject& coin =
            Element(root, "Coin " + std::to_string(index++), k_EndCentre, at, {190.0f, 190.0f});
        Circle(coin, Palette::Yellow);
        Ring(Fill(coin, "Rim"), {0.85f, 0.62f, 0.16f, 1.0f}, 0.14f);
    }
    Label(Element(root, "Cash Label", k_EndBottom, {0.0f, 30.0f}, {600.0f, 100.0f}), "COINS!", 80.0f,
          Palette::Yellow, 7.0f);
}

// The new skin offered: the full picture pulsing between two bursts, the video button with the
// coins that come with the skin, and the late refusal.
void AssembleCompleteRoot(Engine::GameObject& i_Content, Engine::GameObject& i_Card)
{
    // The parts of the offer have different parents: the picture is under this root, the video
    // button is directly on the card and the refusal is on the content. Hiding the root alone
    // therefore leaves both buttons visible.
    Engine::GameObject& root = Element(i_Card, Screen_LevelCompleted::k_CompleteRootName, k_EndTop,
                                       {0.0f, -290.0f}, {700.0f, 480.0f});
    // Both bursts are created before the glow and the picture, so their particles come from behind
    // them.
    Burst(Element(root, Screen_LevelCompleted::k_UnlockParticlesName, k_EndCentre, {0.0f, 0.0f},
                  {10.0f, 10.0f}),
          50, 11);
    Engine::UiParticleBurst& idle = Burst(Element(root, Screen_LevelCompleted::k_UnlockParticlesIdleName,
                                                  k_EndCentre, {0.0f, -160.0f}, {10.0f, 10.0f}),
                                          24, 12);
    idle.MinSpeed = 300.0f;
    idle.MaxSpeed = 700.0f;
    Circle(Element(root, "Glow", k_EndCentre, {0.0f, 20.0f}, {460.0f, 460.0f}), {1.0f, 0.82f, 0.36f, 0.55f});
    Engine::Image& silhouette = RewardImage(root, Screen_LevelCompleted::k_SilhouetteCompleteName,
                                            {0.0f, 20.0f}, {300.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 0.9f});
    auto& pulse = silhouette.GetGameObject().AddComponent<Scaler>();
    pulse.FinalScale = Engine::Vector3(1.08f, 1.08f, 1.0f);
    pulse.Duration = 0.6f;
    pulse.Ease = Engine::eEase::InOutQuad;
    pulse.LoopCount = -1;
    pulse.LoopType = Engine::eLoopType::Yoyo;
    // A child of the silhouette, so it follows the pulse without a Scaler of its own. It is 14
    // units smaller each way, which leaves a margin of 7 of the silhouette's rectangle on every
    // side.
    Plain(Element(silhouette.GetGameObject(), Screen_LevelCompleted::k_FillCompleteName, k_EndCentre,
                  {0.0f, 0.0f}, {286.0f, 386.0f}),
          Palette::White);

    Engine::GameObject& get =
        Element(i_Card, Screen_LevelCompleted::k_GetSkinName, k_EndCentre, {0.0f, -250.0f}, {640.0f, 170.0f});
    auto& getButton = PillButtonOf<ExtendedButton_RV>(get, Palette::Pink, "GET IT", 72.0f);
    // The lookup result is used directly, so the pill has to contain a descendant named "Label".
    // The same holds for the revive button.
    get.FindDescendant("Label")->GetComponent<Engine::RectTransform>()->AnchoredPosition = {-40.0f, 0.0f};
    VideoBadge(get, 90.0f);
    Engine::GameObject& reward = Element(get, Screen_LevelCompleted::k_RewardCoinsName, {1.0f, 1.0f},
                                         {-70.0f, 10.0f}, {220.0f, 90.0f});
    RoundedRect(reward, Palette::Ink, 45.0f);
    CoinPanel(reward, "Reward Coin Group", {-30.0f, 0.0f}, 56.0f);
    getButton.m_Texts.push_back(
        reward.FindDescendantComponent<Engine::Text>(Collectable::CollectableSender::k_TextName));

    // Same anchor, offset and size as the "No thanks" button on this screen, so the two share one
    // place and are not meant to be seen together.
    LateTextButton(Element(i_Content, Screen_LevelCompleted::k_LoseSkinName, k_EndBottom, {0.0f, 200.0f},
                           {520.0f, 130.0f}),
                   "Lose it");
}

// Builds the completed screen for both outcomes, an ordinary finish and a new skin. The "NEW
// SKIN!" heading overlaps the two level headings, just as the skin offer overlaps the claim
// control, so the screen has to show one set at a time.
void AssembleLevelCompleted(Engine::GameObject& i_Menus)
{
    Engine::GameObject* content = nullptr;
    Screen_LevelCompleted& screen = ScreenObject<Screen_LevelCompleted>(i_Menus, content);
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;
    Backdrop(*content);
    // Added after the backdrop but before the headings and the card, so confetti flies over the
    // first and behind the others. The screen keeps plain pointers to the bursts, which remain
    // components of their scene objects.
    for (const auto& [name, x, seed] :
         {std::tuple{"Confetti Left", -330.0f, 1}, std::tuple{"Confetti Right", 330.0f, 2}})
        screen.m_Confetti.push_back(&Burst(Element(*content, name, k_EndCentre, {x, 420.0f}, {10.0f, 10.0f}),
                                           60, static_cast<uint64_t>(seed)));

    Heading(*content, Screen_LevelCompleted::k_TitleLevelName, "LEVEL 1", -200.0f, 120.0f, Palette::Yellow);
    Heading(*content, Screen_LevelCompleted::k_TitleCompleteName, "COMPLETED!", -330.0f, 84.0f,
            Palette::White);
    Heading(*content, Screen_LevelCompleted::k_TitleNewSkinName, "NEW SKIN!", -240.0f, 130.0f,
            Palette::Yellow);

    Engine::GameObject& card = Card(*content, {0.0f, -20.0f}, {940.0f, 1240.0f});
    // The pale panel goes in before the roots, at the same offset and slightly larger (860 by 500
    // against 700 by 480), so it frames whichever of them is shown.
    RoundedRect(Element(card, "Panel", k_EndTop, {0.0f, -290.0f}, {860.0f, 500.0f}),
                {0.72f, 0.90f, 1.0f, 1.0f}, 50.0f);
    AssembleProgressRoot(card);
    AssembleCashRoot(card);
    AssembleCompleteRoot(*content, card);
    AssembleClaimControl(card);

    Engine::GameObject& noThanks = Element(*content, Screen_LevelCompleted::k_NoThanksName, k_EndBottom,
                                           {0.0f, 200.0f}, {520.0f, 130.0f});
    LateTextButton(noThanks, "No thanks");
    // This button shows no amount of its own, yet it still gets both senders, with a marker at its
    // centre as the starting point for coins.
    SilentSenders(noThanks);

    screen.m_FillDuration = 1.0f;
    // The function captures nothing, so the screen can keep it after this builder returns. The
    // flag picks the silhouette or the full icon of the same RewardSprite.
    screen.m_RewardPicture = [](const Shop::ItemData& i_Item, bool i_Silhouette)
    { return i_Silhouette ? SkinSilhouette(i_Item.RewardSprite) : SkinIcon(i_Item.RewardSprite); };
    // References are resolved once the whole tree is in place and before the screen is switched
    // off; a part added below this line would come too late for SetRefs.
    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}

// Builds the revive offer: a countdown dial with the seconds in its middle, a video button and a
// late refusal. Only the starting look is set here; the countdown itself is not run in this
// function.
void AssembleRevive(Engine::GameObject& i_Menus)
{
    Engine::GameObject* content = nullptr;
    Screen_LevelFailedwithRevive& screen = ScreenObject<Screen_LevelFailedwithRevive>(i_Menus, content);
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;
    Backdrop(*content);
    Heading(*content, Screen_LevelFailedwithRevive::k_LevelIdName, "LEVEL 1", -200.0f, 120.0f,
            Palette::Yellow);
    Heading(*content, "Title Revive", "REVIVE?", -330.0f, 84.0f, Palette::White);

    Engine::GameObject& circle =
        Element(*content, "Count Down", k_EndCentre, {0.0f, 200.0f}, {560.0f, 560.0f});
    Circle(circle, {0.0f, 0.0f, 0.0f, 0.3f});
    // The filled disc is 560 wide and the cream face laid over it 440, so only a ring 60 units
    // thick stays visible. Changing FillAmount then makes that ring grow or shrink,
    // counter-clockwise from the top.
    Engine::Image& fill = Circle(Fill(circle, Screen_LevelFailedwithRevive::k_CircleName), Palette::Pink);
    fill.Type = Engine::eImageType::Filled;
    fill.FillMethod = Engine::eFillMethod::Radial360;
    fill.FillOrigin = static_cast<int>(Engine::eFillOrigin::RadialTop);
    fill.FillClockwise = false;
    Circle(Element(circle, "Face", k_EndCentre, {0.0f, 0.0f}, {440.0f, 440.0f}), Palette::Cream);
    Engine::GameObject& seconds = Element(circle, Screen_LevelFailedwithRevive::k_ReviveTimeName, k_EndCentre,
                                          {0.0f, 0.0f}, {400.0f, 300.0f});
    Label(seconds, "10", 230.0f, Palette::Pink, 12.0f);
    Pulse(seconds, 1.35f);

    Engine::GameObject& revive = Element(*content, Screen_LevelFailedwithRevive::k_ReviveButtonName,
                                         k_EndCentre, {0.0f, -300.0f}, {640.0f, 170.0f});
    PillButtonOf<ExtendedButton_RV>(revive, Palette::Green, "REVIVE", 76.0f);
    PaletteFace(revive, eSignalRole::Go);
    // Moved right to make room for the badge, which covers 52 to 148 from the button's left edge.
    revive.FindDescendant("Label")->GetComponent<Engine::RectTransform>()->AnchoredPosition = {50.0f, 0.0f};
    VideoBadge(revive, 100.0f);

    LateTextButton(Element(*content, Screen_LevelFailedwithRevive::k_NoThanksName, k_EndBottom,
                           {0.0f, 300.0f}, {520.0f, 130.0f}),
                   "No thanks");

    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}

// Builds the failed screen, which has no visible button: a ribbon carries the level and the
// result, and one touch area covers the whole content.
void AssembleLevelFailed(Engine::GameObject& i_Menus)
{
    Engine::GameObject* content = nullptr;
    Screen_LevelFailed& screen = ScreenObject<Screen_LevelFailed>(i_Menus, content);
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;
    Backdrop(*content);
    Engine::GameObject& ribbon = Element(*content, "Ribbon", k_EndCentre, {0.0f, 250.0f}, {1000.0f, 420.0f});
    RoundedRect(Element(ribbon, "Shadow", k_EndCentre, {0.0f, -16.0f}, {1000.0f, 420.0f}),
                {0.0f, 0.0f, 0.0f, 0.25f}, 70.0f);
    // Only the face gets a palette tint, with the Stop role. The shadow, 16 units lower, is
    // translucent black and suits any face colour, so it needs none.
    RoundedRect(Fill(ribbon, "Face"), Palette::Red, 70.0f).GetGameObject().AddComponent<PaletteTint>().Role =
        eSignalRole::Stop;
    Label(Element(ribbon, Screen_LevelFailed::k_LevelIdName, k_EndTop, {0.0f, -110.0f}, {960.0f, 160.0f}),
          "LEVEL 1", 120.0f, Palette::Yellow, 10.0f);
    Label(Element(ribbon, "Title Failed", k_EndBottom, {0.0f, 110.0f}, {960.0f, 140.0f}), "FAILED", 110.0f,
          Palette::White, 9.0f);
    // Last, so it lies over everything and takes the tap wherever it lands.
    Engine::GameObject& tap = Fill(*content, Screen_LevelFailed::k_TapToRestartName);
    TouchArea(tap);
    TapLine(tap, "Hint", k_EndBottom, {0.0f, 430.0f}, "TAP TO RESTART", 92.0f);

    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}
} // namespace

// Every screen is left inactive, so the call changes nothing on display. There is no check for
// screens already present under i_Menus, so call it once for each menus object.
void AssembleLevelEndScreens(Engine::GameObject& i_Menus)
{
    AssembleLevelCompleted(i_Menus);
    AssembleRevive(i_Menus);
    AssembleLevelFailed(i_Menus);
}
} // namespace StillStanding
