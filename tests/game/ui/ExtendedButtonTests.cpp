/*
 * Exercises the extended button through its life: setup and reset, interactivity, the disabled
 * look, press feedback, attached modules and visibility. ButtonWorld builds a button with every
 * kind of graphic it can tint and routes haptics to a counting device. Tests change the button's
 * state or send it pointer events, then read back colours, scale, callbacks and pulses. The
 * feedback rules come from the shared menu configuration, so a test sets them before it presses.
 */
#include "RaiseCheck.h"
#include "UiWorld.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ExtendedButtonModuleBehaviour.h"

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;
using Reason = eButtonInteractivityChangeReason;

// A compile-time check: code that reaches the event through the button's accessor must not be able
// to raise it itself.
static_assert(!Raisable<decltype(std::declval<ExtendedButton&>().OnInteractivityChanged()), bool, Reason>);

namespace
{
constexpr Engine::Color k_Blue{0.2f, 0.4f, 0.8f, 1.0f};
constexpr Engine::Color k_Orange{1.0f, 0.5f, 0.0f, 1.0f};
// Every channel is a half, alpha included, so a tinted graphic is easy to tell from an untinted
// one: k_Blue becomes 0.1, 0.2, 0.4 with alpha 0.5.
constexpr Engine::Color k_Disabled{0.5f, 0.5f, 0.5f, 0.5f};

// Alpha counts too, because the disabled look also fades a graphic.
bool Same(const Engine::Color& a, const Engine::Color& b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Works out the expected tint independently of the button's own code, channel by channel and with
// alpha.
Engine::Color Times(const Engine::Color& a, const Engine::Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Counts through a pointer because the device itself is handed over to the Haptics object, while
// the test reads the number from ButtonWorld.
struct RecordingRumble : Engine::RumbleDevice
{
    int* Count;
    explicit RecordingRumble(int* i_Count) : Count(i_Count) {}
    bool Rumble(float, float, float) override
    {
        ++*Count;
        return true;
    }
};

// A button with its own image (the engine's transition target), a second image, a plain text and
// a rich text, all tinted by the look.
struct ButtonWorld : UiWorld
{
    ButtonWorld() : Device(std::make_unique<RecordingRumble>(&Rumbles))
    {
        // The manager only borrows the device, so the destructor has to take the pointer back
        // before the Device member is destroyed.
        Managers::Instance()->HapticManager->Platform = &Device;
        // With the player's setting on, whether a pulse comes depends only on the button and the
        // menu configuration.
        StorageManager::Instance()->SetIsVibrationOn(true);
        Engine::GameObject& object = Author("Button",
                                            [this](Engine::GameObject& i_Object)
                                            {
                                                Own = &i_Object.AddComponent<Engine::Image>();
                                                Own->Tint = k_Orange;
                                                Button = &i_Object.AddComponent<ExtendedButton>();
                                                Button->m_OriginalImage = Own;
                                                Button->Colors.DisabledColor = k_Disabled;
                                                // The test keeps its own pointer to this material,
                                                // so it can tell later whether the button changed
                                                // the original or a copy.
                                                Button->MaterialOverride = Shared;
                                            });
        Extra = Author(
                    "Extra", [](Engine::GameObject& i_Object) { i_Object.AddComponent<Engine::Image>(); },
                    &object)
                    .GetComponent<Engine::Image>();
        Extra->Tint = k_Blue;
        Plain =
            Author(
                "Plain", [](Engine::GameObject& i_Object) { i_Object.AddComponent<Engine::Text>(); }, &object)
                .GetComponent<Engine::Text>();
        Plain->Tint = k_Blue;
        Rich = Author(
                   "Rich", [](Engine::GameObject& i_Object) { i_Object.AddComponent<Engine::RichText>(); },
                   &object)
                   .GetComponent<Engine::RichText>();
        Rich->Tint = k_Orange;
        Rich->OutlineColor = k_Blue;
        // The button's own image is listed here as well as in m_OriginalImage, so the tests can
        // show that it is left out of the tinting even when it is in the list.
        Button->m_Images = {Own, Extra};
        Button->m_Texts = {Plain};
        Button->m_TextsTMP = {Rich};
    }
    ~ButtonWorld() { Managers::Instance()->HapticManager->Platform = nullptr; }

    void Tap()
    {
        Engine::PointerEventData data;
        Button->OnPointerDown(data);
        Button->OnPointerUp(data);
    }
    // Moves the haptics on by one second before reading, so a pulse that waits for an update is
    // counted as well.
    int HapticCount()
    {
        Device.Update(1.0f);
        return Rumbles;
    }

    // Declared before Device, whose rumble device holds its address, so it is initialised earlier
    // and destroyed later.
    int Rumbles = 0;
    Engine::Haptics Device;
    std::shared_ptr<UiMaterial> Shared = std::make_shared<UiMaterial>();
    ExtendedButton* Button = nullptr;
    Engine::Image* Own = nullptr;
    Engine::Image* Extra = nullptr;
    Engine::Text* Plain = nullptr;
    Engine::RichText* Rich = nullptr;
};
} // namespace

TEST(ExtendedButton, SetupInstallsCallbacksOnceAndResetClearsThem)
{
    ButtonWorld w;
    int clicks = 0, downs = 0, changes = 0;
    // The callbacks go by position: click and down come first, and the interactivity callback is
    // last, after four left empty.
    w.Button->Setup([&] { ++clicks; }, [&](Engine::PointerEventData&) { ++downs; }, {}, {}, {}, {},
                    [&](bool, Reason) { ++changes; });
    EXPECT_TRUE(w.Button->IsSetup());
    EXPECT_TRUE(w.Button->IsInteractable());
    // Adds 100 rather than 1, so a callback that was wrongly replaced would show up as 100 in the
    // count instead of 1.
    w.Button->Setup([&] { clicks += 100; });
    w.Button->Press();
    Engine::PointerEventData data;
    w.Button->OnPointerDown(data);
    EXPECT_EQ(clicks, 1) << "a second Setup changes nothing";
    EXPECT_EQ(downs, 1);

    w.Button->ResetState();
    EXPECT_FALSE(w.Button->IsSetup());
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_EQ(changes, 0) << "the reset replaced the owner's interactivity callback before going off";
    // The reset left the button off. It is switched on again so that the silence below proves the
    // callbacks are gone, not just that the button refuses presses.
    w.Button->SetInteractable(true);
    w.Button->Press();
    w.Button->OnPointerDown(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST(ExtendedButton, InteractivityCallbackSaysWhyAndResetKeepsTheLook)
{
    ButtonWorld w;
    std::vector<std::pair<bool, Reason>> heard;
    w.Button->SubscribeInteractivityChanged([&](bool i_Value, Reason i_Reason)
                                            { heard.emplace_back(i_Value, i_Reason); });
    // Each row starts from the state the row before left, so their order matters. The callback
    // comes only when the value changes, and a change made for Reset leaves the look alone: the
    // fourth row turns the button off and is heard, yet the look stays Normal. The last row
    // repeats false and is silent.
    struct Case
    {
        bool Value;
        Reason Why;
        bool Raised;
        eButtonState Look;
    };
    // Starts interactable with the normal look.
    const Case cases[] = {
        {true, Reason::Manual, false, eButtonState::Normal},
        {false, Reason::Manual, true, eButtonState::Disabled},
        {true, Reason::RV_Availability, true, eButtonState::Normal},
        {false, Reason::Reset, true, eButtonState::Normal},
        {true, Reason::Reset, true, eButtonState::Normal},
        {false, Reason::RV_Availability, true, eButtonState::Disabled},
        {false, Reason::Manual, false, eButtonState::Disabled},
    };
    for (const Case& c : cases)
    {
        // Cleared for each row, so the comparison below also proves that a change is reported
        // exactly once.
        heard.clear();
        w.Button->SetInteractable(c.Value, c.Why);
        EXPECT_EQ(w.Button->IsInteractable(), c.Value);
        EXPECT_EQ(w.Button->CurrentLook(), c.Look) << static_cast<int>(c.Why) << " " << c.Value;
        if (c.Raised)
            EXPECT_EQ(heard, (std::vector<std::pair<bool, Reason>>{{c.Value, c.Why}}));
        else
            EXPECT_TRUE(heard.empty());
    }
}

TEST(ExtendedButton, DisabledLookTintsEveryGraphicButItsOwnImageAndRestoresTheStoredColours)
{
    ButtonWorld w;
    w.Button->SetInteractable(false);
    EXPECT_TRUE(Same(w.Own->Tint, k_Orange)) << "the engine transition tints the button's own image";
    EXPECT_TRUE(Same(w.Extra->Tint, Times(k_Blue, k_Disabled)));
    EXPECT_TRUE(Same(w.Plain->Tint, Times(k_Blue, k_Disabled)));
    EXPECT_TRUE(Same(w.Rich->Tint, Times(k_Orange, k_Disabled)));
    EXPECT_TRUE(Same(w.Rich->OutlineColor, Times(k_Blue, k_Disabled)));
    EXPECT_EQ(w.Button->MaterialOverride->GetFloat("_Desaturate"), 1.0f);
    // The own image keeps its tint but still turns grey, because the greying comes from the
    // material and not from the colour.
    EXPECT_EQ(w.Own->Desaturate, 1.0f);
    EXPECT_EQ(w.Shared->Desaturate, 0.0f) << "the button greys its own copy of the material";

    // Disabled again (the stored colours stay those of the last normal look), then through a
    // disable and enable of the object, then normal.
    w.Button->SetAssetsState(eButtonState::Disabled);
    w.Button->GetGameObject().SetActive(false);
    w.Button->GetGameObject().SetActive(true);
    w.Button->SetInteractable(true);
    // Had the colours been stored again while disabled, this would come back as 0.1, 0.2, 0.4 at
    // half alpha instead of k_Blue.
    EXPECT_TRUE(Same(w.Extra->Tint, k_Blue));
    EXPECT_TRUE(Same(w.Plain->Tint, k_Blue));
    EXPECT_TRUE(Same(w.Rich->Tint, k_Orange));
    EXPECT_TRUE(Same(w.Rich->OutlineColor, k_Blue));
    EXPECT_EQ(w.Own->Desaturate, 0.0f);
}

TEST(ExtendedButton, DisablingASetUpButtonResetsItAndEnablingRestoresItsScale)
{
    ButtonWorld w;
    int clicks = 0;
    w.Button->Setup([&] { ++clicks; });
    // A scale such as an unfinished animation could leave behind; enabling must bring back 1.
    w.Button->GetTransform().SetLocalScale(Engine::Vector3(3.0f));
    w.Button->GetGameObject().SetActive(false);
    EXPECT_FALSE(w.Button->IsSetup());
    w.Button->GetGameObject().SetActive(true);
    EXPECT_EQ(w.Button->GetTransform().LocalScale(), Engine::Vector3(1.0f));
    // Needed because the reset also made the button non-interactable, which alone could explain a
    // missing click.
    w.Button->SetInteractable(true);
    w.Button->Press();
    EXPECT_EQ(clicks, 0);

    w.Button->ResetOnDisable = false;
    // This Setup is accepted because the earlier reset cleared the first one; on a button still
    // set up it would change nothing.
    w.Button->Setup([&] { ++clicks; });
    w.Button->GetGameObject().SetActive(false);
    w.Button->GetGameObject().SetActive(true);
    w.Button->Press();
    EXPECT_EQ(clicks, 1) << "without ResetOnDisable the callbacks stay";
}

// One row of the press table: how the button is configured and what a press should then do to its
// scale and the haptics.
struct FeedbackCase
{
    const char* Name;
    eButtonScaleAnim Type;
    eButtonScaleSizeType Size;
    bool Interactable;
    float PressedScale; // after the press animation has run halfway, or exactly for ScaleInOut
    bool Haptic;
};

// GoogleTest finds this by the type's namespace and prints the row's name on a failure instead of
// its raw bytes.
void PrintTo(const FeedbackCase& i_Case, std::ostream* o_Stream)
{
    *o_Stream << i_Case.Name;
}

class PressFeedback : public ::testing::TestWithParam<FeedbackCase>
{
};

// Presses, looks at the scale while the pointer is still down, then releases and expects the scale
// to return to 1 in every row.
TEST_P(PressFeedback, ScaleAndHapticFollowTheRules)
{
    const FeedbackCase& c = GetParam();
    ButtonWorld w;
    MenuVariablesEditor& menus = w.Config().Menus;
    menus.ExtendedButtonCanDoScaleAnim = true;
    menus.ExtendedButtonCanDoHaptics = true;
    menus.ExtendedButtonScaleAnimType = c.Type;
    // Added to the resting scale, so a default press ends at 1 + 0.1 = 1.1.
    menus.ExtendedButtonPunchScale = 0.1f;
    menus.ExtendedButtonPunchScaleDuration = 0.2f;
    w.Button->ScaleSizeType = c.Size;
    // Set in every row, although only the CustomScale size uses it; the default row would end at
    // 1.5 instead of 1.1 if the two were mixed up.
    w.Button->CustomScale = Engine::Vector3(1.5f);
    w.Button->SetInteractable(c.Interactable);
    int downs = 0, onDowns = 0;
    // Both down callbacks are expected in every row, even on a button that is not interactable;
    // only the scale and the haptics depend on that.
    w.Button->OnDownEvent = [&](Engine::PointerEventData&) { ++downs; };
    w.Button->onDown = [&] { ++onDowns; };

    Engine::PointerEventData data;
    w.Button->OnPointerDown(data);
    EXPECT_EQ(downs, 1) << c.Name;
    EXPECT_EQ(onDowns, 1) << c.Name;
    EXPECT_EQ(w.HapticCount() > 0, c.Haptic) << c.Name;
    if (c.Type == eButtonScaleAnim::ScaleInOut)
    {
        // Long enough for the scale to settle while the button is held, so the exact value can be
        // checked.
        w.Seconds(0.5f);
        EXPECT_NEAR(w.Button->GetTransform().LocalScale().x, c.PressedScale, 1e-3f) << c.Name;
    }
    else
    {
        // Two frames are about 0.03 s of the 0.2 s punch, early enough to catch it above 1. Only
        // the direction is checked, so the Punch row's PressedScale of 0 is never read.
        w.Frames(2);
        const float scale = w.Button->GetTransform().LocalScale().x;
        if (c.Interactable)
            EXPECT_GT(scale, 1.0f + 1e-3f) << c.Name << ": the punch swings out first";
        else
            EXPECT_EQ(scale, 1.0f) << c.Name;
    }
    w.Button->OnPointerUp(data);
    w.Seconds(0.5f);
    EXPECT_NEAR(w.Button->GetTransform().LocalScale().x, 1.0f, 1e-3f) << c.Name;
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PressFeedback,
                         ::testing::Values(FeedbackCase{"ScaleInOutDefault", eButtonScaleAnim::ScaleInOut,
                                                        eButtonScaleSizeType::Default, true, 1.1f, true},
                                           FeedbackCase{"ScaleInOutCustom", eButtonScaleAnim::ScaleInOut,
                                                        eButtonScaleSizeType::CustomScale, true, 1.5f, true},
                                           FeedbackCase{"Punch", eButtonScaleAnim::Punch,
                                                        eButtonScaleSizeType::Default, true, 0.0f, true},
                                           FeedbackCase{"NotInteractable", eButtonScaleAnim::ScaleInOut,
                                                        eButtonScaleSizeType::Default, false, 1.0f, false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(ExtendedButton, ConfigurationSwitchesTurnTheFeedbackOff)
{
    ButtonWorld w;
    w.Config().Menus.ExtendedButtonCanDoScaleAnim = false;
    w.Config().Menus.ExtendedButtonCanDoHaptics = false;
    w.Config().Menus.ExtendedButtonScaleAnimType = eButtonScaleAnim::ScaleInOut;
    Engine::PointerEventData data;
    w.Button->OnPointerDown(data);
    w.Seconds(0.5f);
    // Compared exactly because no animation may have started at all, unlike the scales that settle
    // within a tolerance.
    EXPECT_EQ(w.Button->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(w.HapticCount(), 0);
}

// CopyColors decides whose disabled colour applies: the parent button's when true, the module's
// own when false.
struct ModuleCase
{
    const char* Name;
    eExtendedButtonModuleType Type;
    bool CopyColors;
    Engine::Color DisabledImage;
};

TEST(ExtendedButtonModule, EachTypeGivesItsGraphicTheDisabledLookAndRestoresIt)
{
    // Far from k_Disabled, so the result shows which of the two colours was used.
    const Engine::Color ownDisabled{0.1f, 0.9f, 0.1f, 1.0f};
    // From k_Blue, the parent's colour gives 0.1, 0.2, 0.4 with alpha 0.5, and the own colour
    // gives 0.02, 0.36, 0.08 with alpha 1. ColorSet ignores the blue altogether, and SpriteSwap
    // keeps it and changes only the sprite.
    const ModuleCase cases[] = {
        {"MultiplyParent", eExtendedButtonModuleType::ColorMultiply, true, Times(k_Blue, k_Disabled)},
        {"MultiplyOwn", eExtendedButtonModuleType::ColorMultiply, false, Times(k_Blue, ownDisabled)},
        {"SetOwn", eExtendedButtonModuleType::ColorSet, false, ownDisabled},
        {"SpriteSwap", eExtendedButtonModuleType::SpriteSwap, true, k_Blue},
    };
    for (const ModuleCase& c : cases)
    {
        ButtonWorld w;
        // The two sprites hold the same content; they are told apart by pointer alone.
        auto disabledSprite = std::make_shared<Engine::UiSprite>();
        auto normalSprite = std::make_shared<Engine::UiSprite>();
        ExtendedButtonModuleBehaviour* module = nullptr;
        Engine::Image* image = nullptr;
        w.Author(
            "Module",
            [&](Engine::GameObject& i_Object)
            {
                image = &i_Object.AddComponent<Engine::Image>();
                image->Tint = k_Blue;
                image->Sprite = normalSprite;
                module = &i_Object.AddComponent<ExtendedButtonModuleBehaviour>();
                module->m_Type = c.Type;
                module->m_CopyColorStatesFromParent = c.CopyColors;
                module->m_ColorStates.NormalColor = k_Blue;
                module->m_ColorStates.DisabledColor = ownDisabled;
                module->m_SpriteState.DisabledSprite = disabledSprite;
            },
            &w.Button->GetGameObject());
        w.Button->m_Modules = {module};
        // Gives the module the button's material, so that greying the button reaches the module's
        // image too. It runs before the first change of state, which relies on that.
        w.Button->UpdateModuleData(*module);
        EXPECT_EQ(module->Material(), w.Button->MaterialOverride) << c.Name;

        w.Button->SetInteractable(false);
        EXPECT_EQ(module->CurrentState(), eButtonState::Disabled) << c.Name;
        EXPECT_TRUE(Same(image->Tint, c.DisabledImage)) << c.Name;
        EXPECT_EQ(image->Sprite,
                  c.Type == eExtendedButtonModuleType::SpriteSwap ? disabledSprite : normalSprite)
            << c.Name;
        EXPECT_EQ(image->Desaturate, 1.0f) << c.Name << ": it shares the button's material";

        // Both the colour and the sprite must return, whichever of the two the type had changed.
        w.Button->SetInteractable(true);
        EXPECT_TRUE(Same(image->Tint, k_Blue)) << c.Name;
        EXPECT_EQ(image->Sprite, normalSprite) << c.Name;
    }
}

TEST(ExtendedButton, GraphicsVisibilitySetsTheGroupsAlpha)
{
    ButtonWorld w;
    Engine::CanvasGroup& group = w.Button->GetGameObject().AddComponent<Engine::CanvasGroup>();
    // The group is connected by hand, since it was added after the button was built; hiding then
    // works through its alpha, between 0 and 1.
    w.Button->m_AlphaGroup = &group;
    w.Button->SetGraphicsVisibility(false);
    EXPECT_EQ(group.Alpha, 0.0f);
    w.Button->SetGraphicsVisibility(true);
    EXPECT_EQ(group.Alpha, 1.0f);
}
