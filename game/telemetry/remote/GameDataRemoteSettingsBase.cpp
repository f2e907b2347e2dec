/*
 * Overlays JSON text on a block of settings by merging it into the block's current JSON and
 * loading the merged whole through the subclass's FromJson. Init loads the authored values first,
 * so the text wins where both give a field.
 */
#include "game/telemetry/remote/GameDataRemoteSettingsBase.h"

#include "engine/core/Log.h"

namespace KestruneSDKSlim
{
void GameDataRemoteSettingsBase::Init(std::optional<std::string_view> i_JsonString,
                                      const std::function<void()>& /*i_OnValueChangedCallback*/)
{
    LoadFromGameConfiguration();
    if (i_JsonString)
        SetJson(*i_JsonString);
}

void GameDataRemoteSettingsBase::SetJson(std::string_view i_JsonString)
{
    const nlohmann::json patch = nlohmann::json::parse(i_JsonString, nullptr, false);
    if (patch.is_discarded() || !patch.is_object())
    {
        Engine::Debug::LogWarning("remote settings: ignored text that is not a JSON object");
        return;
    }
    const nlohmann::json before = ToJson();
    nlohmann::json merged = before;
    // Unknown names are dropped, and only top-level names are matched, so a nested object replaces
    // the old one whole. With {"a":1,"b":2} and the text {"b":5,"c":9}, the result is
    // {"a":1,"b":5}.
    for (const auto& [name, value] : patch.items())
        if (merged.contains(name))
            merged[name] = value;
    try
    {
        FromJson(merged);
    }
    catch (const nlohmann::json::exception& e)
    {
        // A field may have been set before the bad one was met: put them all back.
        FromJson(before);
        Engine::Debug::LogWarning("remote settings: ignored JSON with a value of the wrong kind: {}",
                                  e.what());
    }
}
} // namespace KestruneSDKSlim
