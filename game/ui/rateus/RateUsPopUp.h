#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/rateus/ePopupMode.h"

#include <string>
#include <vector>

namespace Engine
{
class Canvas;
class Image;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;
struct RateUsPopupSchema;

// A modal popup that asks for one to five stars. It is offered at most once per configured level
// number, only at the configured moment, only while the remote switch allows it, and never again
// once the player has answered Yes or No. A five-star Yes opens the game's store page; every answer
// is reported to analytics. The analytics manager's level hooks drive the offers.
class RateUsPopUp : public Engine::Component
{
public:
    static constexpr const char* k_IsAllowedToShowKey = "IsAllowedToShow";
    static constexpr const char* k_RateUsLevelsBlackListKey = "RateUsLevelsBlackList";

    // Scene-set.
    ExtendedButton* ButtonLater = nullptr;
    ExtendedButton* ButtonNo = nullptr;
    ExtendedButton* ButtonYes = nullptr;
    // Showing and hiding switch this canvas's object on and off.
    Engine::Canvas* CanvasRoot = nullptr;
    std::vector<const RateUsPopupSchema*> Schemas;
    const RateUsPopupSchema* SelectedSchema = nullptr;
    // The stars start lit, and Yes is usable at once.
    bool StarsOnByDefault = false;
    Engine::Image* PanelBg = nullptr;
    Engine::Image* TitleBg = nullptr;
    Engine::Text* TitleText = nullptr;
    // The five star images in order, and one button per star. A star button's place among its
    // siblings is its star's index, so the star objects are siblings in this order.
    std::vector<Engine::Image*> Stars;
    std::vector<ExtendedButton*> StarsButtons;
    Engine::Image* YesButtonBg = nullptr;
    Engine::Text* YesButtonTextColor = nullptr;
    std::string Message = "This field is missing a reference.";

    // Offers the popup for a reported level at a moment; true when it was shown. An offer is
    // recorded (the level black-listed) even when there is no canvas to show.
    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode);
    void ShowRateUs();
    void CloseRateUs();
    bool IsShown() const;
    // Authoring only.
    void OnSelectedSchema() {}

    void StarButtonOnClick(ExtendedButton& i_Button);
    void ButtonLaterOnClick();
    void ButtonNoOnClick();
    void ButtonYesOnClick();

    static ePopupMode RateUsPopupMode();
    static const std::vector<int>& RateUsLevels();
    static std::string RateUsLevelsBlackList();
    static void SetRateUsLevelsBlackList(const std::string& i_BlackList);
    static bool IsAllowedToShow();
    static void SetIsAllowedToShow(bool i_Allowed);
    static bool IsRateUsEnabled();
    // Star images showing the selected look's lit sprite.
    int NumberOfStars() const;
    // No star image shows the unlit sprite.
    bool IsFiveStars() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken m_LaterToken;
    Engine::EventToken m_NoToken;
    Engine::EventToken m_YesToken;
    Engine::EventToken m_GameResetToken;
    Engine::EventToken m_LevelResetToken;
    bool m_IsShownRateUs = false;
};
} // namespace KestruneSDKSlim
