#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

// A PNG the program or a test wrote, read back for checks of its pixels. Rows run top to bottom.
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> Pixels{nullptr, nullptr};

    struct Rgb
    {
        int R, G, B;
    };
    Rgb At(int i_X, int i_Y) const
    {
        const unsigned char* p = Pixels.get() + (static_cast<size_t>(i_Y) * Width + i_X) * 4;
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels in a band of rows (fractions of the height) that pass a test.
    template <typename Test> float Share(float i_From, float i_To, Test&& i_Test) const
    {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(i_From * Height); y < static_cast<int>(i_To * Height); y += 2)
            for (int x = 0; x < Width; x += 2, ++total)
                hits += i_Test(At(x, y)) ? 1 : 0;
        return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
    // Share of the pixels in a rectangle (columns i_X0 to i_X1, rows i_Y0 to i_Y1 from the top, the
    // far ends excluded) that pass a test; the rectangle is cut to the picture.
    template <typename Test> float ShareIn(int i_X0, int i_Y0, int i_X1, int i_Y1, Test&& i_Test) const
    {
        int hits = 0, total = 0;
        for (int y = std::max(i_Y0, 0); y < std::min(i_Y1, Height); ++y)
            for (int x = std::max(i_X0, 0); x < std::min(i_X1, Width); ++x, ++total)
                hits += i_Test(At(x, y)) ? 1 : 0;
        return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
};

// No pixels when the file is missing or not a PNG.
Picture LoadPicture(const std::string& i_Path);

// How light text reads against the dark backing behind it in a rectangle of a picture (as in
// ShareIn): the contrast ratio of the mean relative luminance of its light pixels (every channel
// over 230) to that of its dark ones (every channel under 90), and how many of each it found.
struct TextContrast
{
    double Ratio = 0.0;
    int LightPixels = 0;
    int DarkPixels = 0;
};
TextContrast LightOnDarkContrast(const Picture& i_Shot, int i_X0, int i_Y0, int i_X1, int i_Y1);
