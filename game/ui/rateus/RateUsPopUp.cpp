/*
 * Decides whether a rating popup may be offered for a level, shows it by activating its canvas
 * object, and handles the answer. An offer has to pass the enabled switch, the configured moment
 * and level list, and two stored preferences: the levels already offered, and a flag that Yes and
 * No clear. While enabled, the component listens to its buttons and to the game's reset events.
 * Star clicks repaint the star images, and those images are later read back as the score.
 */
#include "game/ui/rateus/RateUsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/rateus/RateUsPopupSchema.h"
#include "game/util/StorePage.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
const GameSettings::RateUsBlock* RateUsSettings()
{
    const GameSettings* settings = GameSettings::Instance();
    return settings ? &settings->RateUs : nullptr;
}

// "_<level>_": the underscores keep 1 and 5 from matching inside "_15_".
std::string BlackListEntry(int i_Level)
{
    return "_" + std::to_string(i_Level) + "_";
}

AnalyticsManager* Analytics()
{
    return AnalyticsManager::FindInstance();
}
} // namespace

ePopupMode RateUsPopUp::RateUsPopupMode()
{
    const GameSettings::RateUsBlock* settings = RateUsSettings();
    // Without settings the moment falls back to LevelComplete, but the level list is then empty,
    // so no offer gets through.
    return settings ? settings->RateUsPopupMode : ePopupMode::LevelComplete;
}

const std::vector<int>& RateUsPopUp::RateUsLevels()
{
    // The list is returned by reference, so the empty one must outlive the call; being static, it
    // does.
    static const std::vector<int> s_None;
    const GameSettings::RateUsBlock* settings = RateUsSettings();
    return settings ? settings->RateUsLevels : s_None;
}

std::string RateUsPopUp::RateUsLevelsBlackList()
{
    return Engine::Prefs::GetString(k_RateUsLevelsBlackListKey, "");
}

void RateUsPopUp::SetRateUsLevelsBlackList(const std::string& i_BlackList)
{
    Engine::Prefs::SetString(k_RateUsLevelsBlackListKey, i_BlackList);
}

bool RateUsPopUp::IsAllowedToShow()
{
    // A key never written reads as 1, so offers are allowed until an answer stores 0.
    return Engine::Prefs::GetInt(k_IsAllowedToShowKey, 1) == 1;
}

void RateUsPopUp::SetIsAllowedToShow(bool i_Allowed)
{
    Engine::Prefs::SetInt(k_IsAllowedToShowKey, i_Allowed ? 1 : 0);
}

bool RateUsPopUp::IsRateUsEnabled()
{
    return GameSettings::RateUsBlock::IsRateUsEnabled();
}

int RateUsPopUp::NumberOfStars() const
{
    if (!SelectedSchema)
        return 0;
    // The score is not kept in a field: it is the number of images showing the lit sprite, and
    // null images don't count.
    return static_cast<int>(std::count_if(Stars.begin(), Stars.end(),
                                          [this](const Engine::Image* i_Star)
                                          { return i_Star && i_Star->Sprite == SelectedSchema->StarOn; }));
}

bool RateUsPopUp::IsFiveStars() const
{
    if (!SelectedSchema)
        return false;
    // Looks for an unlit star instead of counting to five, so null images are passed over and an
    // empty list gives true.
    return std::none_of(Stars.begin(), Stars.end(),
                        [this](const Engine::Image* i_Star)
                        { return i_Star && i_Star->Sprite == SelectedSchema->StarOff; });
}

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode)
{
    // Cleared first, so every refusal below leaves it false.
    m_IsShownRateUs = false;
    if (!IsRateUsEnabled() || i_PopupMode != RateUsPopupMode())
        return false;
    const std::vector<int>& levels = RateUsLevels();
    if (std::find(levels.begin(), levels.end(), i_LevelId) == levels.end())
        return false;
    const std::string entry = BlackListEntry(i_LevelId);
    std::string blackList = RateUsLevelsBlackList();
    if (blackList.find(entry) != std::string::npos || !IsAllowedToShow())
        return false;
    // Entries are simply appended: with "_3_" stored, level 5 finds no "_5_" and the text becomes
    // "_3__5_". Writing it before the popup shows means the level is used up whatever the player
    // answers.
    SetRateUsLevelsBlackList(blackList + entry);
    ShowRateUs();
    m_IsShownRateUs = true;
    return m_IsShownRateUs;
}

void RateUsPopUp::ShowRateUs()
{
    if (CanvasRoot)
        CanvasRoot->GetGameObject().SetActive(true);
}

void RateUsPopUp::CloseRateUs()
{
    if (CanvasRoot)
        CanvasRoot->GetGameObject().SetActive(false);
}

bool RateUsPopUp::IsShown() const
{
    return CanvasRoot && CanvasRoot->GetGameObject().ActiveSelf();
}

void RateUsPopUp::OnEnable()
{
    Engine::Component::OnEnable();
    if (ButtonLater)
        m_LaterToken = ButtonLater->OnClick().Subscribe([this] { ButtonLaterOnClick(); });
    if (ButtonNo)
        m_NoToken = ButtonNo->OnClick().Subscribe([this] { ButtonNoOnClick(); });
    if (ButtonYes)
    {
        m_YesToken = ButtonYes->OnClick().Subscribe([this] { ButtonYesOnClick(); });
        // Yes then waits for a star: StarButtonOnClick turns it on at the first click.
        if (!StarsOnByDefault)
            ButtonYes->SetInteractable(false);
    }
    // Each lambda captures its own star button, which tells the shared handler which one was
    // pressed. The tokens are not kept.
    for (ExtendedButton* star : StarsButtons)
        if (star)
            star->OnClick().Subscribe([this, star] { StarButtonOnClick(*star); });
    // A reset moves on to the next level; an offer nobody answered must not stay over it. A
    // player always answers first (the popup covers the end screens), so this only spares
    // runs that reset the game themselves.
    m_GameResetToken = GameManagerBase::OnGameReset().Subscribe([this] { CloseRateUs(); });
    m_LevelResetToken = GameManagerBase::OnLevelReset().Subscribe([this] { CloseRateUs(); });
}

void RateUsPopUp::OnDisable()
{
    if (ButtonLater)
        ButtonLater->OnClick().Unsubscribe(m_LaterToken);
    if (ButtonNo)
        ButtonNo->OnClick().Unsubscribe(m_NoToken);
    if (ButtonYes)
        ButtonYes->OnClick().Unsubscribe(m_YesToken);
    // With no tokens to hand back, the star subscriptions are cleared wholesale.
    for (ExtendedButton* star : StarsButtons)
        if (star)
            star->RemoveAllClickListeners();
    GameManagerBase::OnGameReset().Unsubscribe(m_GameResetToken);
    GameManagerBase::OnLevelReset().Unsubscribe(m_LevelResetToken);
    Engine::Component::OnDisable();
}

void RateUsPopUp::StarButtonOnClick(ExtendedButton& i_Button)
{
    if (ButtonYes)
        ButtonYes->SetInteractable(true);
    if (!SelectedSchema)
        return;
    const Engine::GameObject& object = i_Button.GetGameObject();
    const Engine::GameObject* parent = object.Parent();
    if (!parent)
        return;
    const auto& siblings = parent->Children();
    // The pressed button's place among its siblings is the star index: the third child gives 2, so
    // stars 0 to 2 are lit and 3 and 4 go dark. Clicking a lower star later lowers the score the
    // same way.
    const size_t index =
        static_cast<size_t>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i])
            Stars[i]->Sprite = i <= index ? SelectedSchema->StarOn : SelectedSchema->StarOff;
}

// Later leaves the allow flag alone, so other configured levels can still bring an offer; this
// level stays on the stored list.
void RateUsPopUp::ButtonLaterOnClick()
{
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogRateUsEvent("Later");
    CloseRateUs();
}

void RateUsPopUp::ButtonNoOnClick()
{
    // From here on IsAllowedToShow is false, which refuses offers for every level.
    SetIsAllowedToShow(false);
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogRateUsEvent("No");
    CloseRateUs();
}

void RateUsPopUp::ButtonYesOnClick()
{
    SetIsAllowedToShow(false);
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogRateUsEvent("Yes", NumberOfStars());
    // With any star unlit the answer is only reported, and the popup closes without opening the
    // store page.
    if (IsFiveStars())
        StorePage::OpenStoreURL();
    CloseRateUs();
}
} // namespace KestruneSDKSlim
