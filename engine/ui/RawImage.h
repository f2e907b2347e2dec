#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

#include <memory>

namespace Engine
{
class RenderTexture;

// A whole texture on a canvas, stretched over the rectangle and tinted by its colour: a camera's
// render target (what a 3D preview shows) or any interface texture. It is drawn in the interface
// order like any graphic, so whatever comes later covers it. Without either it draws plain white.
class RawImage : public Graphic
{
public:
    // Shown in preference to Texture. Its rows run bottom to top; the image shows it upright.
    std::shared_ptr<const RenderTexture> Target;
    std::shared_ptr<const UiTexture> Texture;
    // The part of the picture shown, (u0, v0, u1, v1) with v down from the picture's top, for
    // either kind.
    Vector4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context) override;
};
} // namespace Engine
