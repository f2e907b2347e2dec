/*
 * Names the two states of a mouse button, up and down.
 */
#pragma once

namespace KestruneSDKSlim
{
enum class eMouseState
{
    Up = 0,
    Down = 1,
};
} // namespace KestruneSDKSlim
