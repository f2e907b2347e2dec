#pragma once

#include <string>
#include <string_view>

namespace Engine
{
class KeyValueStore;

// The one store the running game reads and writes its progress and settings through.
//
// The game binds its opened KeyValueStore at start-up and unbinds it before destroying it. While
// nothing is bound, every call goes to a map held in this process instead, with the same rules
// (typed reads with defaults, a key of another type reads as the default, NaN refused), so tests of
// game logic need no files. That map is independent of any bound store: binding does not copy it,
// unbinding brings it back as it was. Main thread only.
class Prefs
{
public:
    // Not owned; it must stay alive until Unbind(). nullptr is the same as Unbind().
    static void Bind(KeyValueStore* i_Store);
    static void Unbind();
    static KeyValueStore* BoundStore();

    static bool SetInt(std::string_view i_Key, int i_Value);
    static bool SetFloat(std::string_view i_Key, float i_Value);
    static bool SetString(std::string_view i_Key, std::string_view i_Value);

    static int GetInt(std::string_view i_Key, int i_Default = 0);
    static float GetFloat(std::string_view i_Key, float i_Default = 0.0f);
    static std::string GetString(std::string_view i_Key, std::string_view i_Default = {});

    static bool HasKey(std::string_view i_Key);
    static bool DeleteKey(std::string_view i_Key);
    static bool DeleteAll();
    // The game calls this at each level load; nothing to do for the in-process map.
    static bool Checkpoint();
};
} // namespace Engine
