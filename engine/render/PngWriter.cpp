/*
 * Checks an RGBA image's size and buffer, then has stb_image_write save it as a PNG, reporting
 * failure as false plus an optional message.
 */
#include "engine/render/Renderer.h"

#include <climits>

// The single definition of the PNG writer in the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_DEPRECATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstring>

namespace Engine
{
bool WritePng(const std::string& i_Path, int i_Width, int i_Height, const std::vector<std::uint8_t>& i_Rgba,
              std::string* o_Error)
{
    const auto fail = [&](const std::string& i_Why)
    {
        if (o_Error)
            *o_Error = "cannot write the PNG " + i_Path + ": " + i_Why;
        return false;
    };
    // The sign tests come first so the division never sees a zero height. Dividing rather than
    // multiplying avoids overflow in the test itself, and guarantees that the row stride and total
    // byte count fit an int.
    if (i_Width <= 0 || i_Height <= 0 || i_Width > INT_MAX / 4 / i_Height)
        return fail("the image is empty or too large");
    if (i_Rgba.size() != static_cast<size_t>(i_Width) * static_cast<size_t>(i_Height) * 4u)
        return fail("the pixel buffer does not match the image size");
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    if (stbi_write_png(i_Path.c_str(), i_Width, i_Height, 4, i_Rgba.data(), i_Width * 4) == 0)
        return fail(errno != 0 ? std::strerror(errno) : "write failed");
    return true;
}
} // namespace Engine
