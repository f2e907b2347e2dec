/*
 * Fills the consent screen from the game config and wires its three buttons. Lookups happen in
 * SetRefs, button actions are set on each enable, and texts are written on each Open. Accepting
 * stores the consent, closes the screen and then raises the static event, which other code can
 * subscribe to without holding the screen.
 */
#include "game/ui/screens/Screen_GDPR.h"

#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Text.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"

namespace KestruneSDKSlim
{
namespace
{
// Returns a pointer into the live config object, or null when there is no config. Callers fetch it
// again for each use and don't keep it.
const GDPRData* ConsentData()
{
    const GameConfig* config = GameConfig::Instance();
    return config ? &config->Menus.GDPR : nullptr;
}

// A label missing from the scene is null after SetRefs and is skipped here, so a layout may leave
// some out.
void SetConsentText(Engine::Text* i_Text, const std::string& i_Value)
{
    if (i_Text)
        i_Text->SetText(i_Value);
}
} // namespace

Screen_GDPR::Screen_GDPR() = default;

void Screen_GDPR::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_TermsOfServiceButton = self.FindDescendantComponent<ExtendedButton>("TermsOfServiceButton");
    m_PrivacyPolicyButton = self.FindDescendantComponent<ExtendedButton>("PrivacyPolicyButton");
    m_AcceptButton = self.FindDescendantComponent<ExtendedButton>("AcceptButton");
    m_TitleText = self.FindDescendantComponent<Engine::Text>("Title");
    m_TermsOfServiceLinkText = self.FindDescendantComponent<Engine::Text>("TermsOfService");
    m_PrivacyPolicyLinkText = self.FindDescendantComponent<Engine::Text>("PrivacyPolicy");
    m_AgreeConditionText = self.FindDescendantComponent<Engine::Text>("AgreeCondition");
    m_AcceptButtonText = self.FindDescendantComponent<Engine::Text>("Accept");
}

void Screen_GDPR::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_TermsOfServiceButton)
        m_TermsOfServiceButton->Setup(
            []
            {
                // Read when the link is tapped, so the address comes from the config of that
                // moment; without a config the tap does nothing.
                if (const GDPRData* consent = ConsentData())
                    Engine::OpenUrl(consent->TermsOfServiceURL);
            });
    if (m_PrivacyPolicyButton)
        m_PrivacyPolicyButton->Setup(
            []
            {
                if (const GDPRData* consent = ConsentData())
                    Engine::OpenUrl(consent->PrivacyPolicyURL);
            });
    if (m_AcceptButton)
        m_AcceptButton->Setup([this] { Accept(); });
}

void Screen_GDPR::Open(bool i_Animate)
{
    MenuScreenBase::Open(i_Animate);
    const GDPRData* consent = ConsentData();
    // Without a config the screen still opens, with the texts its labels already had.
    if (!consent)
        return;
    SetConsentText(m_TitleText, consent->Text.TitleText);
    SetConsentText(m_PrivacyPolicyLinkText, consent->Text.PrivacyPolicyLinkText);
    SetConsentText(m_TermsOfServiceLinkText, consent->Text.TermsOfServiceLinkText);
    SetConsentText(m_AgreeConditionText, consent->Text.AgreeConditionText);
    SetConsentText(m_AcceptButtonText, consent->Text.AcceptButtonText);
}

// The order matters to listeners: when the event is raised, the consent is already stored and the
// close already requested.
void Screen_GDPR::Accept()
{
    if (StorageManager* storage = StorageManager::Instance())
        storage->SetIsGDPRConsentGiven(true);
    Close();
    s_OnAcceptButtonPressed.Raise();
}
} // namespace KestruneSDKSlim
