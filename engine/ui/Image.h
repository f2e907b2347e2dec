#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

#include <memory>

namespace Engine
{
enum class eImageType
{
    Simple, // the sprite stretched over the rectangle
    Sliced, // the sprite's borders keep their size, the middle stretches
    Filled, // part of the sprite shows, by FillMethod and FillAmount
};

enum class eFillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom
// 0, Right 1, Top 2, Left 3.
enum class eFillOrigin
{
    LeftOrBottom = 0,
    RightOrTop = 1,
    RadialBottom = 0,
    RadialRight = 1,
    RadialTop = 2,
    RadialLeft = 3,
};

// A picture on a canvas: a sprite (plain white without one) tinted by its colour.
class Image : public Graphic
{
public:
    std::shared_ptr<const UiSprite> Sprite;
    eImageType Type = eImageType::Simple;
    eFillMethod FillMethod = eFillMethod::Horizontal;
    int FillOrigin = 0; // see eFillOrigin
    bool FillClockwise = true;
    // How much of a filled image (a bar or a dial) shows, 0..1; a plain image keeps 1.
    float FillAmount = 1.0f;

    // The sprite's own size in canvas units (its texels over its pixels per unit), zero without one.
    Vector2 NativeSize() const;
    void SetNativeSize();

    void PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context) override;
};
} // namespace Engine
