#pragma once

namespace KestruneSDKSlim
{
// One part of a theme that can be put onto the running scene by itself.
class ColorScheme_Section
{
public:
    virtual ~ColorScheme_Section() = default;
    virtual void ApplyTheme() = 0;

protected:
    ColorScheme_Section() = default;
    ColorScheme_Section(const ColorScheme_Section&) = default;
    ColorScheme_Section& operator=(const ColorScheme_Section&) = default;
};
} // namespace KestruneSDKSlim
