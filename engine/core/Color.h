#pragma once

#include <string_view>

namespace Engine
{
// Linear RGBA, each channel 0..1 (values above 1 are allowed for HDR light colours).
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// "#RRGGBB" or "#RRGGBBAA" (either case); false, leaving o_Color alone, for anything else.
bool ParseHexColor(std::string_view i_Text, Color& o_Color);
} // namespace Engine
