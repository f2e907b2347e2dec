/*
 * Reads a PNG into memory through stb_image, whose implementation is compiled here, and measures
 * how strongly light pixels stand out from dark ones within a rectangle of it.
 */
#include "Picture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cmath>

Picture LoadPicture(const std::string& i_Path)
{
    Picture picture;
    int channels = 0;
    // The 4 asks for four bytes a pixel whatever the file holds, which is the stride Picture::At
    // steps by. On failure the pointer is null.
    picture.Pixels = {stbi_load(i_Path.c_str(), &picture.Width, &picture.Height, &channels, 4),
                      stbi_image_free};
    return picture;
}

TextContrast LightOnDarkContrast(const Picture& i_Shot, int i_X0, int i_Y0, int i_X1, int i_Y1)
{
    // Relative luminance of an sRGB colour.
    const auto luminance = [](Picture::Rgb i_Pixel)
    {
        const auto linear = [](int i_Channel)
        {
            const double c = i_Channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(i_Pixel.R) + 0.7152 * linear(i_Pixel.G) + 0.0722 * linear(i_Pixel.B);
    };
    TextContrast contrast;
    double light = 0.0, dark = 0.0;
    for (int y = std::max(i_Y0, 0); y < std::min(i_Y1, i_Shot.Height); ++y)
        for (int x = std::max(i_X0, 0); x < std::min(i_X1, i_Shot.Width); ++x)
        {
            const Picture::Rgb p = i_Shot.At(x, y);
            // Pixels that fit neither group, such as the blended edges of letters, are left out of
            // both means: (240, 240, 200) has a minimum of 200 and a maximum of 240, so it counts
            // nowhere.
            if (std::min({p.R, p.G, p.B}) > 230)
                light += luminance(p), ++contrast.LightPixels;
            else if (std::max({p.R, p.G, p.B}) < 90)
                dark += luminance(p), ++contrast.DarkPixels;
        }
    // The ratio stays 0 unless both groups have pixels, which also avoids a division by zero. Pure
    // white on pure black gives 1.05 / 0.05 = 21, the highest possible.
    if (contrast.LightPixels > 0 && contrast.DarkPixels > 0)
        contrast.Ratio = (light / contrast.LightPixels + 0.05) / (dark / contrast.DarkPixels + 0.05);
    return contrast;
}
