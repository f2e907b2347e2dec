/*
 * Builds the shop screen as a tree of UI objects and wires its components bottom-up. Tabs, slots
 * and buttons are made first, named with the constants of the components that own them, and the
 * SetRefs calls follow once those children exist: each tab before the tab row, each slot by
 * itself, then the buttons controller, and the screen at the end. Tabs and slots start hidden, and
 * so does the whole screen. The card's coin counter is made before the buttons, because the cash
 * button sends its coins there.
 */
#include "game/scene/ui/ShopAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/framework/config/GameConfig.h"
#include "game/scene/ui/CollectablesAssembly.h"
#include "game/scene/ui/SkinIcons.h"
#include "game/scene/ui/UiKit.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/shop/Screen_Shop.h"
#include "game/ui/shop/ShopButtonsController.h"
#include "game/ui/shop/ShopItem.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/ShopTabController.h"

#include <string>

namespace StillStanding
{
using namespace KestruneSDKSlim;
using namespace KestruneSDKSlim::Collectable;
using namespace UiKit;
using Engine::Vector2;

namespace
{
const Vector2 k_ShopTop{0.5f, 1.0f};
const Vector2 k_ShopCentre{0.5f, 0.5f};
const Vector2 k_ShopCardSize{1000.0f, 1800.0f};
// Slots are 215 apart and 200 wide, so 15 is left between neighbours. The selection frames have to
// fit in that gap.
constexpr float k_SlotSize = 200.0f;
constexpr float k_SlotPitch = 215.0f;
constexpr int k_SlotColumns = 3;

void AssembleShopTabs(Engine::GameObject& i_Card)
{
    Engine::GameObject& row = Element(i_Card, "Tabs", k_ShopTop, {0.0f, -215.0f}, {900.0f, 110.0f});
    for (int i = 0; i < k_ShopTabCount; ++i)
    {
        // With three tabs the middle index is 1, so x is -300, 0 and 300. The tabs are 280 wide,
        // which leaves 20 between them.
        const float x = (static_cast<float>(i) - (k_ShopTabCount - 1) * 0.5f) * 300.0f;
        Engine::GameObject& tab = Element(row, "Tab " + std::to_string(i), k_ShopCentre, {x, 0.0f}, {280.0f, 100.0f});
        Engine::Image& panel = RoundedRect(tab, Palette::Grey, 50.0f);
        // The panel is both the press target and the graphic the button works on.
        panel.RaycastTarget = true;
        auto& button = tab.AddComponent<ExtendedButton>();
        button.TargetGraphic = &panel;
        button.m_OriginalImage = &panel;
        Label(Fill(tab, "Label"), "", 50.0f, Palette::White, 0.0f);
        Engine::GameObject& dot =
            Element(tab, ShopTab::k_NotificationName, {1.0f, 1.0f}, {-12.0f, -12.0f}, {36.0f, 36.0f});
        Circle(dot, Palette::Red);
        dot.SetActive(false);
        // Comes after the label and the notification dot have been added, and before the tab is
        // hidden.
        tab.AddComponent<ShopTab>().SetRefs();
        tab.SetActive(false);
    }
    // The row's controller is bound only when all the tabs are in place.
    row.AddComponent<ShopTabController>().SetRefs();
}

void AssembleShopSlot(Engine::GameObject& i_Grid, int i_Index)
{
    // Slots fill row by row from the top left. Index 5 gives column 2 and row 1.
    const int column = i_Index % k_SlotColumns;
    const int row = i_Index / k_SlotColumns;
    // The 1.0 in both terms is the middle column and row of a 3 x 3 grid: index 0 lands at (-215,
    // 215), index 5 at (215, 0) and index 8 at (215, -215). A grid of another size needs other
    // middles here.
    const Vector2 at{(static_cast<float>(column) - 1.0f) * k_SlotPitch, (1.0f - static_cast<float>(row)) * k_SlotPitch};
    Engine::GameObject& slot = Element(i_Grid, "Slot " + std::to_string(i_Index), k_ShopCentre, at,
                                       {k_SlotSize, k_SlotSize});
    // The frames sit behind the panel and show as its rim.
    RoundedRect(Element(slot, ShopItem::k_FrameSelectedImageName, k_ShopCentre, {0.0f, 0.0f}, Vector2(k_SlotSize + 24.0f)),
                Palette::White, 42.0f)
        .GetGameObject()
        .SetActive(false);
    // This rim is 7 wide on each side, against 12 for the selected frame, so both stay inside the
    // gap of 15. The corner radii grow by the same amounts over the panel's 30 (37 and 42), which
    // keeps the rim even around the corners.
    RoundedRect(Element(slot, ShopItem::k_FramePossibleSelectedImageName, k_ShopCentre, {0.0f, 0.0f},
                        Vector2(k_SlotSize + 14.0f)),
                Palette::White, 37.0f)
        .GetGameObject()
        .SetActive(false);
    RoundedRect(Fill(slot, ShopItem::k_BackgroundPanelImageName), Palette::White, 30.0f);

    // Has the 3:4 shape of the 96 x 128 figure pictures, so they are enlarged by 1.25 without
    // being stretched.
    const Vector2 pictureSize{120.0f, 160.0f};
    Plain(Element(slot, ShopItem::k_OpenedImageName, k_ShopCentre, {0.0f, 4.0f}, pictureSize), Palette::White);
    // The silhouette has the same size and offset as the opened picture, so the figure does not
    // move when one replaces the other. Its picture is painted white, and the ink tint gives it
    // its colour.
    Engine::GameObject& silhouette = Fill(slot, ShopItem::k_ClosedImageSilhouetteName);
    Plain(Element(silhouette, ShopItem::k_SilhouetteImageName, k_ShopCentre, {0.0f, 4.0f}, pictureSize),
          Palette::Ink);
    Label(Fill(slot, ShopItem::k_ClosedImageQuestionMarkName), "?", 130.0f, Palette::Grey, 0.0f);

    // The play mark and the watched-ads text are children of the badge, so they show and hide with
    // it.
    Engine::GameObject& badge =
        Element(slot, ShopItem::k_RVButtonImageName, {1.0f, 1.0f}, {-34.0f, -34.0f}, {60.0f, 60.0f});
    Circle(badge, Palette::Green);
    Label(Fill(badge, "Play"), "\u25B6", 30.0f, Palette::White, 0.0f);
    Label(Element(badge, ShopItem::k_WatchedAdsTextName, k_ShopCentre, {-80.0f, 0.0f}, {100.0f, 50.0f}), "0/0",
          36.0f, Palette::Ink, 0.0f);

    Engine::GameObject& money = Element(slot, ShopItem::k_MoneyRootName, {0.5f, 0.0f}, {0.0f, 28.0f}, {150.0f, 46.0f});
    RoundedRect(money, Palette::Shade, 23.0f);
    Circle(Element(money, "Coin", {0.0f, 0.5f}, {24.0f, 0.0f}, {34.0f, 34.0f}), Palette::Yellow);

    // Shares its place and size with the money root at the slot's bottom edge. The radius of 23 is
    // half the height, which gives round ends.
    Engine::GameObject& level =
        Element(slot, ShopItem::k_RequiredLevelRootName, {0.5f, 0.0f}, {0.0f, 28.0f}, {150.0f, 46.0f});
    RoundedRect(level, Palette::Shade, 23.0f);
    Label(Fill(level, ShopItem::k_RequiredLevelTextName), "", 34.0f, Palette::White, 3.0f);

    // Topmost, so every tap on the slot reaches it.
    TouchArea(Fill(slot, ShopItem::k_ButtonName));

    // The two picture lookups and all named children are in place before SetRefs runs. Keep that
    // order when adding a part to the slot.
    auto& item = slot.AddComponent<ShopItem>();
    item.SpriteLookup = &SkinIcon;
    item.SilhouetteLookup = &SkinSilhouette;
    item.SetRefs();
    slot.SetActive(false);
}

// A reward-video pill with a play mark before its caption.
ExtendedButton_RV& ShopVideoButton(Engine::GameObject& i_Row, const char* i_Name, float i_X, float i_Width,
                                   Engine::Color i_Color, const std::string& i_Caption)
{
    Engine::GameObject& object = Element(i_Row, i_Name, k_ShopCentre, {i_X, 0.0f}, {i_Width, 140.0f});
    // The reward-video button is added first and passed in, so PillButton dresses this component;
    // the overload without a button argument supplies a button of its own.
    auto& button = object.AddComponent<ExtendedButton_RV>();
    PillButton(object, button, i_Color, i_Caption, 52.0f);
    // Anchored to the left edge, so it keeps its distance from that edge at any pill width.
    Engine::GameObject& mark = Element(object, "Video Mark", {0.0f, 0.5f}, {52.0f, 0.0f}, {64.0f, 64.0f});
    Circle(mark, Palette::White);
    Label(Fill(mark, "Play"), "\u25B6", 30.0f, i_Color, 0.0f);
    return button;
}

void AssembleShopButtons(Engine::GameObject& i_Card, CollectableUpdater& i_Counter)
{
    Engine::GameObject& row = Element(i_Card, "Buttons", k_ShopTop, {0.0f, -1660.0f}, {940.0f, 150.0f});

    // The pill's own caption is empty because the amount and the coin are separate elements, named
    // for the CollectableSender.
    ExtendedButton_RV& cash = ShopVideoButton(row, ShopButtonsController::k_RVCashButtonName, -235.0f, 440.0f,
                                              Palette::Green, "");
    Engine::GameObject& cashObject = cash.GetGameObject();
    Label(Element(cashObject, CollectableSender::k_TextName, k_ShopCentre, {10.0f, 0.0f}, {200.0f, 110.0f}), "0",
          56.0f);
    Circle(Element(cashObject, CollectableSender::k_IconName, {1.0f, 0.5f}, {-70.0f, 0.0f}, {64.0f, 64.0f}),
           Palette::Yellow);
    auto& sender = cashObject.AddComponent<CollectableSender>();
    sender.SetRefs();
    // Sends the coins to the shop's own counter, handed in by the caller, which therefore has to
    // be built before this row.
    sender.m_IsOverrideTarget = true;
    sender.m_OverrideTarget = &i_Counter;

    // Has exactly the cash button's place and size and comes later in the row, so it covers that
    // button while both are active. The leading blanks in the caption keep the words clear of the
    // play mark.
    ShopVideoButton(row, ShopButtonsController::k_RVUnlockRandomButtonName, -235.0f, 440.0f, Palette::Teal, "  RANDOM");

    Engine::GameObject& random =
        Element(row, ShopButtonsController::k_UnlockCashRandomButtonName, k_ShopCentre, {235.0f, 0.0f}, {440.0f, 140.0f});
    // Empty caption again: the word, the coin and the price are laid out side by side as elements
    // of their own.
    PillButton(random, Palette::Yellow, "", 52.0f);
    // Wide enough for the caption on one line beside the price.
    Label(Element(random, "Caption", k_ShopCentre, {-80.0f, 0.0f}, {270.0f, 110.0f}), "RANDOM", 44.0f);
    Circle(Element(random, "Coin", k_ShopCentre, {88.0f, 0.0f}, {50.0f, 50.0f}), Palette::Cream);
    Label(Element(random, ShopButtonsController::k_RandomSkinCostTextName, k_ShopCentre, {165.0f, 0.0f},
                  {100.0f, 110.0f}),
          "0", 44.0f);

    // At 600 wide in the middle of the row it overlaps the buttons on both sides, so it starts
    // hidden.
    ShopVideoButton(row, ShopButtonsController::k_RVUnlockButtonName, 0.0f, 600.0f, Palette::Pink, "  WATCH AD")
        .GetGameObject()
        .SetActive(false);
}

// The dimmed area around the card; tapping it ends a preview.
void AssembleLoseFocus(Engine::GameObject& i_Content)
{
    Engine::GameObject& area = Fill(i_Content, ShopButtonsController::k_LoseFocusButtonName);
    Engine::Image& shade = Plain(area, Palette::Shade);
    shade.RaycastTarget = true;
    auto& button = area.AddComponent<ExtendedButton>();
    button.TargetGraphic = &shade;
    button.m_OriginalImage = &shade;
    // The button's graphic fills the whole screen, so a press should neither scale it nor give
    // haptic feedback.
    button.CanDoScaleAnim = false;
    button.CanDoHaptics = false;
}
} // namespace

void AssembleShop(Engine::GameObject& i_Menus)
{
    // The object is named after the screen's type, so renaming the class also renames the object.
    Engine::GameObject& object = Fill(i_Menus, ShortTypeName(typeid(Screen_Shop)));
    Screen_Shop& screen = object.AddComponent<Screen_Shop>();
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;
    Engine::GameObject& content = Fill(object, MenuScreenBase::k_AlphaGroupName);
    // Everything visible hangs under this element, so its one alpha fades the backdrop and the
    // card together. It starts fully transparent.
    content.AddComponent<Engine::CanvasGroup>().Alpha = 0.0f;

    // Added first, so it lies behind the card and everything on it.
    AssembleLoseFocus(content);
    RoundedRect(Element(content, "CardShadow", k_ShopCentre, {0.0f, -16.0f}, k_ShopCardSize), {0.0f, 0.0f, 0.0f, 0.25f},
                60.0f);
    Engine::GameObject& card = Element(content, "Card", k_ShopCentre, {0.0f, 0.0f}, k_ShopCardSize);
    RoundedRect(card, Palette::Cream, 60.0f);
    Label(Element(card, "Heading", k_ShopTop, {0.0f, -85.0f}, {500.0f, 130.0f}), "SHOP", 96.0f, Palette::Pink, 8.0f);
    // The HUD's counter lies under the shop's dimmed backdrop: the shop shows its own.
    CollectableUpdater& counter = AssembleCoinCounter(card, {0.0f, 1.0f}, {175.0f, -85.0f});
    Engine::GameObject& close =
        Element(card, Screen_Shop::k_CloseButtonName, {1.0f, 1.0f}, {-85.0f, -85.0f}, {130.0f, 130.0f});
    PillButton(close, Palette::Pink, "\u2715", 64.0f, "Icon");

    AssembleShopTabs(card);
    // Filled by the character preview.
    Element(card, "Preview", k_ShopTop, {0.0f, -590.0f}, {560.0f, 620.0f});

    Engine::GameObject& grid = Element(card, "Slots", k_ShopTop, {0.0f, -1215.0f}, {3.0f * k_SlotPitch, 3.0f * k_SlotPitch});
    for (int i = 0; i < k_ShopSlotCount; ++i)
        AssembleShopSlot(grid, i);

    AssembleShopButtons(card, counter);
    // Sits on the content because that is the common parent of the lose-focus area and the card
    // with the buttons. It is bound after all of them exist.
    content.AddComponent<ShopButtonsController>().SetRefs();

    // Bound after the content, the close button and the controllers are there, and only then is
    // the screen hidden.
    screen.SetRefs();
    object.SetActive(false);
}
} // namespace StillStanding
