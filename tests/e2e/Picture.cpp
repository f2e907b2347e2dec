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

Picture LoadPicture(const std::string& i_Path)
{
    Picture picture;
    int channels = 0;
    picture.Pixels = {stbi_load(i_Path.c_str(), &picture.Width, &picture.Height, &channels, 4),
                      stbi_image_free};
    return picture;
}
