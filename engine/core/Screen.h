#pragma once

namespace Engine
{
// What the host window (or the headless run) reports about the display.
class Screen
{
public:
    static int Width() { return s_Width; }
    static int Height() { return s_Height; }
    // Dots per inch; 0 when the platform cannot tell.
    static float Dpi() { return s_Dpi; }
    static void Set(int i_Width, int i_Height, float i_Dpi)
    {
        s_Width = i_Width;
        s_Height = i_Height;
        s_Dpi = i_Dpi;
    }

private:
    static inline int s_Width = 1080;
    static inline int s_Height = 1920;
    static inline float s_Dpi = 0.0f;
};
} // namespace Engine
