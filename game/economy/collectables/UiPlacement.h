#pragma once

#include "engine/core/MathTypes.h"

namespace Engine
{
class RectTransform;
}

namespace KestruneSDKSlim::Collectable
{
// The anchored position that puts i_Rect's pivot at i_CanvasPoint (canvas units) under its current
// parent, whatever the parent's anchors, pivot, scale or rotation.
Engine::Vector2 AnchoredPositionAt(const Engine::RectTransform& i_Rect, Engine::Vector2 i_CanvasPoint);
} // namespace KestruneSDKSlim::Collectable
