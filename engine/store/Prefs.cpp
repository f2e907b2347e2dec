/*
 * Dispatches reads, writes and deletes on one shared pointer, tested on each call. While it is
 * set, the call goes to that store and the result, failures included, comes straight back with no
 * fall-back to the map. While it is null, setters go through Put and typed getters through Find,
 * both on the map that Memory() owns.
 */
#include "engine/store/Prefs.h"

#include "engine/store/KeyValueStore.h"

#include <cmath>
#include <map>
#include <spdlog/spdlog.h>
#include <variant>

namespace Engine
{
namespace
{
using Value = std::variant<int, float, std::string>;
using Map = std::map<std::string, Value, std::less<>>;

KeyValueStore* s_Store = nullptr;

Map& Memory()
{
    static Map s_Memory;
    return s_Memory;
}

// Replaces value and type together: after SetInt("a", 1) and SetString("a", "x"), GetInt("a", 5)
// gives 5. The key is copied into a string only when it is new, since std::less<> lets find take
// the view itself.
void Put(std::string_view i_Key, Value i_Value)
{
    Map& memory = Memory();
    if (auto it = memory.find(i_Key); it != memory.end())
        it->second = std::move(i_Value);
    else
        memory.emplace(std::string(i_Key), std::move(i_Value));
}

// Null covers both a missing key and one of another type. The pointer aims into the map and may
// dangle once that key is set or deleted, so the getters copy the value at once.
template <typename T> const T* Find(std::string_view i_Key)
{
    const Map& memory = Memory();
    const auto it = memory.find(i_Key);
    return it != memory.end() ? std::get_if<T>(&it->second) : nullptr;
}
} // namespace

void Prefs::Bind(KeyValueStore* i_Store)
{
    s_Store = i_Store;
}

void Prefs::Unbind()
{
    s_Store = nullptr;
}

KeyValueStore* Prefs::BoundStore()
{
    return s_Store;
}

bool Prefs::SetInt(std::string_view i_Key, int i_Value)
{
    if (s_Store != nullptr)
        return s_Store->SetInt(i_Key, i_Value);
    Put(i_Key, i_Value);
    return true;
}

bool Prefs::SetFloat(std::string_view i_Key, float i_Value)
{
    if (s_Store != nullptr)
        return s_Store->SetFloat(i_Key, i_Value);
    // Only NaN is turned away; infinities are stored. The test comes before Put, so an earlier
    // value under the key stays.
    if (std::isnan(i_Value))
    {
        spdlog::warn("Prefs: storing '{}' refused: the value is NaN", i_Key);
        return false;
    }
    Put(i_Key, i_Value);
    return true;
}

bool Prefs::SetString(std::string_view i_Key, std::string_view i_Value)
{
    if (s_Store != nullptr)
        return s_Store->SetString(i_Key, i_Value);
    Put(i_Key, std::string(i_Value));
    return true;
}

int Prefs::GetInt(std::string_view i_Key, int i_Default)
{
    if (s_Store != nullptr)
        return s_Store->GetInt(i_Key, i_Default);
    const int* value = Find<int>(i_Key);
    return value != nullptr ? *value : i_Default;
}

float Prefs::GetFloat(std::string_view i_Key, float i_Default)
{
    if (s_Store != nullptr)
        return s_Store->GetFloat(i_Key, i_Default);
    const float* value = Find<float>(i_Key);
    return value != nullptr ? *value : i_Default;
}

std::string Prefs::GetString(std::string_view i_Key, std::string_view i_Default)
{
    if (s_Store != nullptr)
        return s_Store->GetString(i_Key, i_Default);
    const std::string* value = Find<std::string>(i_Key);
    return value != nullptr ? *value : std::string(i_Default);
}

bool Prefs::HasKey(std::string_view i_Key)
{
    if (s_Store != nullptr)
        return s_Store->HasKey(i_Key);
    return Memory().find(i_Key) != Memory().end();
}

bool Prefs::DeleteKey(std::string_view i_Key)
{
    if (s_Store != nullptr)
        return s_Store->DeleteKey(i_Key);
    Map& memory = Memory();
    // An absent key is no failure: the result is true either way.
    if (auto it = memory.find(i_Key); it != memory.end())
        memory.erase(it);
    return true;
}

bool Prefs::DeleteAll()
{
    if (s_Store != nullptr)
        return s_Store->DeleteAll();
    Memory().clear();
    return true;
}

bool Prefs::Checkpoint()
{
    return s_Store != nullptr ? s_Store->Checkpoint() : true;
}
} // namespace Engine
