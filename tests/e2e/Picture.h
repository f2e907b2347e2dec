#pragma once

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
};

// No pixels when the file is missing or not a PNG.
Picture LoadPicture(const std::string& i_Path);
