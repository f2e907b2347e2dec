/*
 * Lets the config's JSON hold the collectables' enumerations as readable names. Each use of the
 * macro specialises EnumNames with a description and a table of value and name pairs. The
 * NamedEnum concept recognises an enumeration that has such a table, and a single Codec
 * specialisation then serves them all. Read turns a name into its value or throws a ReadError
 * carrying the path; Write goes the other way.
 */
#pragma once

#include "game/economy/collectables/EarnMessageAnimData.h"
#include "game/economy/collectables/ReceiveAnimData.h"
#include "game/economy/collectables/SendAnimData.h"
#include "game/economy/collectables/eCollectableEarnMessageAnimType.h"
#include "game/economy/collectables/eCollectableReceiveAnimType.h"
#include "game/economy/collectables/eCollectableSendAnimType.h"
#include "game/framework/config/ConfigJson.h"
// 3-vectors: the colour themes' array form.
#include "game/themes/ColorSchemeJson.h"

#include <array>
#include <string>
#include <utility>

// The JSON forms of the collectables' enumerations: by their names.
namespace KestruneSDKSlim::ConfigJson
{
// Declared but not defined, so that for an enumeration without a table NamedEnum is simply false
// instead of a compile error.
template <typename E> struct EnumNames;

// The pairs arrive through __VA_ARGS__ because braces do not shield commas from the preprocessor.
// std::to_array counts them, so a new enumerator needs only one more pair in its list.
#define KS_COLLECTABLE_ENUM_NAMES(Type, Kind, ...)                                                           \
    template <> struct EnumNames<Type>                                                                       \
    {                                                                                                        \
        static constexpr const char* k_Kind = Kind;                                                          \
        static constexpr auto k_Names = std::to_array<std::pair<Type, const char*>>({__VA_ARGS__});          \
    }

// These strings are the file format: changing one makes configs that use the old spelling fail to
// load. An enumerator added to the type needs a pair here before Read can accept it.
KS_COLLECTABLE_ENUM_NAMES(Collectable::eCollectableSendAnimType, "send animation type",
                          {Collectable::eCollectableSendAnimType::Default, "Default"},
                          {Collectable::eCollectableSendAnimType::Level_Complete_Claim,
                           "Level_Complete_Claim"},
                          {Collectable::eCollectableSendAnimType::Level_Complete_No_Thanks,
                           "Level_Complete_No_Thanks"});
KS_COLLECTABLE_ENUM_NAMES(Collectable::eCollectableReceiveAnimType, "receive animation type",
                          {Collectable::eCollectableReceiveAnimType::Default, "Default"});
KS_COLLECTABLE_ENUM_NAMES(Collectable::eCollectableEarnMessageAnimType, "earn message animation type",
                          {Collectable::eCollectableEarnMessageAnimType::Default, "Default"});
KS_COLLECTABLE_ENUM_NAMES(Collectable::SendAnimData::eAnimMode, "send animation mode",
                          {Collectable::SendAnimData::eAnimMode::Linear, "Linear"},
                          {Collectable::SendAnimData::eAnimMode::Burst, "Burst"});
KS_COLLECTABLE_ENUM_NAMES(Collectable::ReceiveAnimData::eAnimMode, "receive animation mode",
                          {Collectable::ReceiveAnimData::eAnimMode::Burst, "Burst"});
KS_COLLECTABLE_ENUM_NAMES(Collectable::ReceiveAnimData::eShowMode, "show mode",
                          {Collectable::ReceiveAnimData::eShowMode::OnIncreaseAmount, "OnIncreaseAmount"},
                          {Collectable::ReceiveAnimData::eShowMode::OnDecreaseAmount, "OnDecreaseAmount"},
                          {Collectable::ReceiveAnimData::eShowMode::Both, "Both"},
                          {Collectable::ReceiveAnimData::eShowMode::None, "None"});
KS_COLLECTABLE_ENUM_NAMES(Collectable::EarnMessageAnimData::eAnimMode, "earn message animation mode",
                          {Collectable::EarnMessageAnimData::eAnimMode::SimpleText, "SimpleText"});

#undef KS_COLLECTABLE_ENUM_NAMES

template <typename E>
concept NamedEnum = requires
{
    EnumNames<E>::k_Names;
};

// Chosen over the general Codec only where NamedEnum holds, so codecs of other types are
// unaffected.
template <NamedEnum E> struct Codec<E>
{
    static std::string Expected()
    {
        // For SendAnimData::eAnimMode the result is: send animation mode, one of "Linear",
        // "Burst".
        std::string choices = std::string(EnumNames<E>::k_Kind) + ", one of";
        bool first = true;
        for (const auto& [value, name] : EnumNames<E>::k_Names)
        {
            choices += std::string(first ? " \"" : ", \"") + name + "\"";
            first = false;
        }
        return choices;
    }
    static void Read(const Json& i_Json, E& o_Value, const std::string& i_Path)
    {
        // The match is exact, including case: "Burst" is accepted and "burst" is not. A value that
        // is not a string goes straight to the error, and o_Value is written only on a match.
        if (i_Json.is_string())
            for (const auto& [value, name] : EnumNames<E>::k_Names)
                if (i_Json.get_ref<const std::string&>() == name)
                {
                    o_Value = value;
                    return;
                }
        // A wrong string is quoted in the message, while another kind of value is only named by
        // its kind. The replace handler matters because dump would otherwise throw its own
        // exception on invalid UTF-8, hiding the path and the choices.
        throw ReadError{i_Path,
                        "expected " + Expected() + ", got " +
                            (i_Json.is_string() ? i_Json.dump(-1, ' ', false, Json::error_handler_t::replace)
                                                : KindOf(i_Json))};
    }
    static Json Write(const E& i_Value)
    {
        for (const auto& [value, name] : EnumNames<E>::k_Names)
            if (value == i_Value)
                return name;
        // A value without a pair is written as its number. Read takes names only, so the round
        // trip holds just for values in the table.
        return static_cast<int>(i_Value);
    }
};

} // namespace KestruneSDKSlim::ConfigJson
