#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace KestruneSDKSlim
{
// The part of an interface rectangle that anchor animations move: its position relative to its
// anchors, with a depth. Stands in until the interface layer lays rectangles out itself.
class AnchoredRect : public Engine::Component
{
public:
    Engine::Vector3 AnchoredPosition3D{0.0f};
};
} // namespace KestruneSDKSlim
