#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace KestruneSDKSlim
{
// A block of game data that remote JSON text may overwrite, field names as keys. A subclass says
// how its fields read and write as JSON, and where its authored values come from.
class GameDataRemoteSettingsBase
{
public:
    virtual ~GameDataRemoteSettingsBase() = default;

    // Takes the authored values, then applies i_JsonString when there is one. The callback is not
    // kept.
    virtual void Init(std::optional<std::string_view> i_JsonString,
                      const std::function<void()>& i_OnValueChangedCallback);
    // Overwrites the fields the text names and keeps the others. Text that does not parse, is not
    // an object, or holds a value of the wrong kind changes nothing; the failure is only logged as
    // a game diagnostic.
    virtual void SetJson(std::string_view i_JsonString);

    std::string SettingsJsonParsedPretty() const { return ToJson().dump(4); }
    void SetSettingsJsonParsedPretty(std::string_view i_JsonString) { SetJson(i_JsonString); }
    std::string SettingsJsonParsedNonPretty() const { return ToJson().dump(); }

    void OnValueChangedEditor() {}

    // Authoring only.
    std::function<void()> OnValueChangedEditorCallback;

protected:
    virtual void LoadFromGameConfiguration() = 0;
    // Every field under its name.
    virtual nlohmann::json ToJson() const = 0;
    // Sets every field from its name; i_Json holds them all. May throw nlohmann::json errors.
    virtual void FromJson(const nlohmann::json& i_Json) = 0;
};
} // namespace KestruneSDKSlim
