/*
 * Names the two editor modes and fixes their numeric values.
 */
#pragma once

namespace KestruneSDKSlim
{
enum class eEditorMode
{
    Dev = 0,
    Artist = 1,
};
} // namespace KestruneSDKSlim
