/*
 * Extends the JSON layer to the shop's enumerations and to std::optional by specialising Codec.
 * The enumerations only declare their members here, while the optional form is a template that
 * handles null itself and leaves other values to the codec of the type inside. Code that reads or
 * writes these types must see the specialisations before it first uses their codecs.
 */
#pragma once

#include "game/economy/shop/eBodyShape.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemType.h"
#include "game/economy/shop/eItemUnlockMethod.h"
#include "game/framework/config/ConfigJson.h"

#include <optional>
#include <string>

// The JSON forms of the shop's own value kinds: enumerations by name, and an optional record that
// the file may leave out or write as null.
namespace KestruneSDKSlim::ConfigJson
{
#define KS_SHOP_ENUM_CODEC(Type)                                                                             \
    template <> struct Codec<Type>                                                                           \
    {                                                                                                        \
        static std::string Expected();                                                                       \
        static void Read(const Json& i_Json, Type& o_Value, const std::string& i_Path);                      \
        static Json Write(const Type& i_Value);                                                              \
    }

KS_SHOP_ENUM_CODEC(Shop::eItemType);
KS_SHOP_ENUM_CODEC(Shop::eItemRarity);
KS_SHOP_ENUM_CODEC(Shop::eItemUnlockMethod);
KS_SHOP_ENUM_CODEC(Shop::eBodyShape);

#undef KS_SHOP_ENUM_CODEC

template <typename T> struct Codec<std::optional<T>>
{
    static std::string Expected() { return Codec<T>::Expected() + " or null"; }
    static void Read(const Json& i_Json, std::optional<T>& o_Value, const std::string& i_Path)
    {
        if (i_Json.is_null())
        {
            // A null also clears a value that was held before.
            o_Value.reset();
            return;
        }
        // The value is read into a local first, so if the inner codec throws, o_Value keeps what
        // it had. T must be default-constructible for this.
        T value{};
        Codec<T>::Read(i_Json, value, i_Path);
        o_Value = std::move(value);
    }
    static Json Write(const std::optional<T>& i_Value)
    {
        return i_Value ? Codec<T>::Write(*i_Value) : Json(nullptr);
    }
};
} // namespace KestruneSDKSlim::ConfigJson
