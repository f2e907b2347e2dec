/*
 * Turns a store id into a link, hands it to the platform and logs an analytics event once that has
 * succeeded. The two public ways in differ only in the id's source and the category; both pass
 * through Open, which checks the id before building the link.
 */
#include "game/util/StorePage.h"

#include "engine/platform/OpenUrl.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/config/PrintableText.h"
#include "game/telemetry/analytics/AnalyticsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
constexpr std::string_view k_StorePageAddress = "https://play.google.com/store/apps/details?id=";
}

bool StorePage::IsStoreId(std::string_view i_Id)
{
    // The empty test is needed because all_of is true for an empty range. "my.game_2" passes; "my
    // game" and "a&b" do not.
    return !i_Id.empty() && std::all_of(i_Id.begin(), i_Id.end(),
                                        [](char c)
                                        {
                                            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                   (c >= '0' && c <= '9') || c == '.' || c == '_';
                                        });
}

std::string StorePage::StoreUrl(std::string_view i_GooglePlayId)
{
    // The id is appended without escaping, so callers should check it with IsStoreId first, as
    // Open does.
    std::string url(k_StorePageAddress);
    url.append(i_GooglePlayId);
    return url;
}

bool StorePage::OpenStoreURL()
{
    const GameSettings* settings = GameSettings::Instance();
    // The other store's id is carried in the settings but this build opens only this store.
    return settings && Open(settings->General.GooglePlayId, "OpenStoreURL");
}

bool StorePage::OpenCrossPromoUrlStore(std::string_view i_GooglePlayId)
{
    return Open(i_GooglePlayId, "OpenCrossPromoUrlStore");
}

bool StorePage::Open(std::string_view i_GooglePlayId, std::string_view i_AnalyticsCategory)
{
    // Tested ahead of IsStoreId, which also refuses an empty id, so that this case logs no
    // warning.
    if (i_GooglePlayId.empty())
        return false;
    if (!IsStoreId(i_GooglePlayId))
    {
        spdlog::warn(
            "store page not opened: the store id \"{}\" holds characters other than letters, digits, "
            "'.' and '_'",
            PrintableText(i_GooglePlayId));
        return false;
    }
    if (!Engine::OpenUrl(StoreUrl(i_GooglePlayId)))
        return false;
    // Without analytics the page still counts as opened.
    if (AnalyticsManager* analytics = AnalyticsManager::FindInstance())
        analytics->LogEvent(i_AnalyticsCategory, i_GooglePlayId, "None", 0);
    return true;
}
} // namespace KestruneSDKSlim
