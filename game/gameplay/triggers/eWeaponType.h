/*
 * Names the three kinds of pick-up, numbered from 0 without gaps.
 */
#pragma once

namespace KestruneSDKSlim
{
enum class eWeaponType
{
    Axe = 0,
    Hammer = 1,
    Sword = 2,
};
} // namespace KestruneSDKSlim
