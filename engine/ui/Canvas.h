#pragma once

#include "engine/core/Component.h"

namespace Engine
{
// Root of a group of interface elements drawn over the 3D scene; higher sort orders draw on top.
// A disabled canvas draws nothing.
class Canvas : public Component
{
public:
    int SortOrder = 0;
    bool IsOverlay = true;
};
} // namespace Engine
