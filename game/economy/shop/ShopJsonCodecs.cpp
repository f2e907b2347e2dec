/*
 * Reads and writes the shop's enumerations as JSON strings, with one set of templates shared by
 * all four types. Reading compares the string with the name of each value in the type's table,
 * while writing asks the name function alone. A new enumerator therefore has to go into both the
 * name function and the table, or it could be written but not read back.
 */
#include "game/economy/shop/ShopJsonCodecs.h"

#include "engine/core/Assert.h"

#include <array>

namespace KestruneSDKSlim::ConfigJson
{
namespace
{
// Lists the values that reading accepts, in the order an error message names them.
template <typename E, size_t N> using NameTable = std::array<E, N>;

constexpr NameTable<Shop::eItemType, 2> k_ItemTypes{Shop::eItemType::Skin, Shop::eItemType::Weapon};
constexpr NameTable<Shop::eItemRarity, 3> k_Rarities{Shop::eItemRarity::Common, Shop::eItemRarity::Rare,
                                                     Shop::eItemRarity::Epic};
constexpr NameTable<Shop::eItemUnlockMethod, 2> k_UnlockMethods{Shop::eItemUnlockMethod::Random,
                                                                Shop::eItemUnlockMethod::WatchAD};
constexpr NameTable<Shop::eBodyShape, 4> k_BodyShapes{Shop::eBodyShape::Regular, Shop::eBodyShape::Slim,
                                                      Shop::eBodyShape::Stocky, Shop::eBodyShape::Tall};

// These overloads give the templates below one name to call, so the enumeration's type picks the
// right name function.
std::string_view NameOf(Shop::eItemType i_Value)
{
    return Shop::ItemTypeName(i_Value);
}
std::string_view NameOf(Shop::eItemRarity i_Value)
{
    return Shop::ItemRarityName(i_Value);
}
std::string_view NameOf(Shop::eItemUnlockMethod i_Value)
{
    return Shop::ItemUnlockMethodName(i_Value);
}
std::string_view NameOf(Shop::eBodyShape i_Value)
{
    return Shop::BodyShapeName(i_Value);
}

// Builds the text for Expected() and for read errors from the table itself, so the two agree. With
// the kind "item type" it gives: item type, one of "Skin", "Weapon".
template <typename E, size_t N> std::string Choices(const char* i_Kind, const NameTable<E, N>& i_Table)
{
    std::string choices = std::string(i_Kind) + ", one of";
    for (size_t i = 0; i < N; ++i)
        choices += std::string(i == 0 ? " \"" : ", \"") + std::string(NameOf(i_Table[i])) + "\"";
    return choices;
}

// The match is exact, so a name in another letter case is refused. On failure it throws with the
// value's path and leaves o_Value untouched.
template <typename E, size_t N>
void ReadName(const char* i_Kind, const NameTable<E, N>& i_Table, const Json& i_Json, E& o_Value,
              const std::string& i_Path)
{
    if (i_Json.is_string())
    {
        const std::string& name = i_Json.get_ref<const std::string&>();
        for (const E value : i_Table)
        {
            if (name == NameOf(value))
            {
                o_Value = value;
                return;
            }
        }
    }
    // A wrong string is quoted as it stands in the JSON, which shows up a misspelling; for other
    // values only their kind is told.
    const std::string got = i_Json.is_string() ? i_Json.dump() : KindOf(i_Json);
    throw ReadError{i_Path, "expected " + Choices(i_Kind, i_Table) + ", got " + got};
}

template <typename E> Json WriteName(E i_Value)
{
    const std::string_view name = NameOf(i_Value);
    // Catches an enumerator whose name function answers "Unknown" before that word is written as
    // if it were a real choice.
    KS_ASSERT(name != "Unknown", "enumerator missing from its name function");
    return std::string(name);
}
} // namespace

// Defines the three members that the header declares for one type. A type declared there needs a
// line below as well, or code using its codec fails to link.
#define KS_SHOP_ENUM_CODEC_BODY(Type, Kind, Table)                                                           \
    std::string Codec<Type>::Expected()                                                                      \
    {                                                                                                        \
        return Choices(Kind, Table);                                                                         \
    }                                                                                                        \
    void Codec<Type>::Read(const Json& i_Json, Type& o_Value, const std::string& i_Path)                     \
    {                                                                                                        \
        ReadName(Kind, Table, i_Json, o_Value, i_Path);                                                      \
    }                                                                                                        \
    Json Codec<Type>::Write(const Type& i_Value)                                                             \
    {                                                                                                        \
        return WriteName(i_Value);                                                                           \
    }

KS_SHOP_ENUM_CODEC_BODY(Shop::eItemType, "item type", k_ItemTypes)
KS_SHOP_ENUM_CODEC_BODY(Shop::eItemRarity, "item rarity", k_Rarities)
KS_SHOP_ENUM_CODEC_BODY(Shop::eItemUnlockMethod, "unlock method", k_UnlockMethods)
KS_SHOP_ENUM_CODEC_BODY(Shop::eBodyShape, "body shape", k_BodyShapes)

#undef KS_SHOP_ENUM_CODEC_BODY
} // namespace KestruneSDKSlim::ConfigJson
