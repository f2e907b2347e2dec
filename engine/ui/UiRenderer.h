#pragma once

#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Canvas;
class SceneManager;

// Builds the frame's interface: lays out every active canvas of a scene manager for the current
// Screen size and appends its visible graphics, in draw order (canvases by ascending sort order,
// each depth-first, parents before children), to a draw list the renderer draws after the 3D
// scene. Keep one UiRenderer and one UiDrawList alive across frames: a steady interface then
// builds its frames without allocating.
class UiRenderer
{
public:
    // Clears o_List and fills it.
    void Build(const SceneManager& i_Scenes, UiDrawList& o_List);

    // Graphics drawn by the last build.
    std::uint32_t GraphicCount() const { return m_GraphicCount; }

private:
    std::vector<Canvas*> m_Canvases;
    std::uint32_t m_GraphicCount = 0;
};
} // namespace Engine
