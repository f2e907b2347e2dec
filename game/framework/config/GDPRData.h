/*
 * Holds the consent flag, two page addresses and the screen's texts, and passes them to a visitor
 * under fixed keys. All of them are required, the nested texts included, so a file that turns
 * consent off still has to give them.
 */
#pragma once

#include <string>

namespace KestruneSDKSlim
{
// The consent screen's links and texts, and whether consent is asked at all.
struct GDPRData
{
    struct TextData
    {
        std::string TitleText;
        std::string TermsOfServiceLinkText;
        std::string PrivacyPolicyLinkText;
        std::string AgreeConditionText;
        std::string AcceptButtonText;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("TitleText", TitleText);
            i_V.Required("TermsOfServiceLinkText", TermsOfServiceLinkText);
            i_V.Required("PrivacyPolicyLinkText", PrivacyPolicyLinkText);
            i_V.Required("AgreeConditionText", AgreeConditionText);
            i_V.Required("AcceptButtonText", AcceptButtonText);
        }
    };

    bool IsGDPRRequired = false;
    std::string PrivacyPolicyURL;
    std::string TermsOfServiceURL;
    TextData Text;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("IsGDPRRequired", IsGDPRRequired);
        i_V.Required("PrivacyPolicyURL", PrivacyPolicyURL);
        i_V.Required("TermsOfServiceURL", TermsOfServiceURL);
        // Visited as one nested block, so the five text keys sit under "Text" and not beside the
        // addresses.
        i_V.Required("Text", Text);
    }
};
} // namespace KestruneSDKSlim
