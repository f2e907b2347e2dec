#pragma once

#include <string>
#include <string_view>

namespace KestruneSDKSlim
{
// Opening a game's page in the app store, then telling analytics.
class StorePage
{
public:
    // The game's own page, from the settings' store id. An empty id does nothing; an id that is
    // not a store id opens nothing and logs why. True when the page was handed to the platform.
    static bool OpenStoreURL();
    // Another game's page, for cross-promotion; logged under its own category.
    static bool OpenCrossPromoUrlStore(std::string_view i_GooglePlayId);

    // Letters, digits, '.' and '_', not empty: what a store id is made of, and nothing that could
    // change the link it is put into.
    static bool IsStoreId(std::string_view i_Id);
    static std::string StoreUrl(std::string_view i_GooglePlayId);

private:
    static bool Open(std::string_view i_GooglePlayId, std::string_view i_AnalyticsCategory);
};
} // namespace KestruneSDKSlim
