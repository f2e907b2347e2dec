/*
 * Selects which value fields of a property entry are applied or read.
 */
#pragma once

namespace KestruneSDKSlim
{
enum class eColorScheme_MaterialPropertyType
{
    NotSet = 0,
    Float = 1,
    Vector4 = 2,
    Texture = 3,
    OffsetTilling = 4,
    Color = 5,
};
} // namespace KestruneSDKSlim
