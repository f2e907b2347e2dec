#pragma once

#include "engine/core/Event.h"
#include "game/ui/menus/MenuScreenBase.h"

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim
{
// Asks for consent before ads may use personal data: the terms and privacy links open in the
// platform's browser, accepting stores the consent and raises OnAcceptButtonPressed.
class Screen_GDPR : public MenuScreenBase
{
public:
    static Engine::EventSink<> OnAcceptButtonPressed() { return s_OnAcceptButtonPressed; }

    Screen_GDPR();

    void SetRefs() override;
    using MenuScreenBase::Open;
    void Open(bool i_Animate) override;

    ExtendedButton* AcceptButton() const { return m_AcceptButton; }
    ExtendedButton* TermsOfServiceButton() const { return m_TermsOfServiceButton; }
    ExtendedButton* PrivacyPolicyButton() const { return m_PrivacyPolicyButton; }
    Engine::Text* TitleText() const { return m_TitleText; }

protected:
    void OnEnable() override;

private:
    static inline Engine::Event<> s_OnAcceptButtonPressed;

    void Accept();

    ExtendedButton* m_TermsOfServiceButton = nullptr;
    ExtendedButton* m_PrivacyPolicyButton = nullptr;
    ExtendedButton* m_AcceptButton = nullptr;
    Engine::Text* m_TitleText = nullptr;
    Engine::Text* m_TermsOfServiceLinkText = nullptr;
    Engine::Text* m_PrivacyPolicyLinkText = nullptr;
    Engine::Text* m_AgreeConditionText = nullptr;
    Engine::Text* m_AcceptButtonText = nullptr;
};
} // namespace KestruneSDKSlim
