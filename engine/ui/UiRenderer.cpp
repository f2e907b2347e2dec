#include "engine/ui/UiRenderer.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiLayout.h"

namespace Engine
{
void UiRenderer::Build(const SceneManager& i_Scenes, UiDrawList& o_List)
{
    // A glyph atlas that fills up mid-frame starts over, which leaves the texts already added
    // pointing at glyphs that are gone: build once more, the atlas now holding this frame's.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::uint64_t resets = Font::AtlasResets();
        o_List.Clear();
        m_GraphicCount = 0;
        UiBatcher batcher(o_List);
        Canvas::ActiveCanvases(i_Scenes, m_Canvases);
        const float height = static_cast<float>(Screen::Height());
        for (Canvas* canvas : m_Canvases)
        {
            const float scale = canvas->ScaleFactor();
            // Canvas units (y up from the lower left) to window pixels (y down from the top left).
            glm::mat3 toWindow(1.0f);
            toWindow[0] = Vector3(scale, 0.0f, 0.0f);
            toWindow[1] = Vector3(0.0f, -scale, 0.0f);
            toWindow[2] = Vector3(0.0f, height, 1.0f);
            UiLayout::Walk(*canvas,
                           [&](const UiLayout::Visit& i_Visit)
                           {
                               if (i_Visit.Groups.Alpha <= 0.0f)
                                   return;
                               UiDrawContext context;
                               context.LocalToWindow = toWindow * *i_Visit.LocalToCanvas;
                               context.Rect = i_Visit.Rect;
                               context.Alpha = i_Visit.Groups.Alpha;
                               context.PixelsPerUnit = scale;
                               context.LocalScale = i_Visit.LocalScale;
                               i_Visit.Target->PopulateMesh(batcher, context);
                               ++m_GraphicCount;
                           });
        }
        if (Font::AtlasResets() == resets)
            return;
    }
}
} // namespace Engine
