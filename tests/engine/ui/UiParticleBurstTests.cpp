#include "UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiParticleBurst.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// The lowest and highest window y of the drawn pieces (y down).
std::pair<float, float> DrawnSpan(const UiDrawList& i_List)
{
    float top = 1e9f, bottom = -1e9f;
    for (const UiDrawList::Vertex& v : i_List.Vertices)
    {
        top = std::min(top, v.Position.y);
        bottom = std::max(bottom, v.Position.y);
    }
    return {top, bottom};
}
} // namespace

class UiParticleBurstTest : public UiFixture
{
};

// A burst throws its pieces up out of the element's centre; gravity brings them back down past
// it, they fade before their life ends, and then nothing is drawn. The pool never grows: a second
// burst on top of a running one reuses the oldest pieces.
TEST_F(UiParticleBurstTest, RisesFallsFadesAndKeepsToItsPool)
{
    UiParticleBurst& burst = Element("Burst", {540, 960}, {10, 10}).AddComponent<UiParticleBurst>();
    burst.Capacity = 40;
    burst.Count = 30;
    burst.Spread = 10.0f;
    burst.MinLifetime = burst.MaxLifetime = 2.0f;
    UiRenderer renderer;
    UiDrawList list;

    renderer.Build(m_Scenes, list);
    EXPECT_TRUE(list.Vertices.empty()) << "nothing before it plays";
    burst.Play();
    EXPECT_EQ(burst.AliveCount(), 30);
    burst.Play();
    EXPECT_EQ(burst.AliveCount(), 40) << "capped by the pool";

    for (int i = 0; i < 15; ++i)
        burst.Step(1.0f / 60.0f);
    renderer.Build(m_Scenes, list);
    EXPECT_EQ(list.Vertices.size(), 40u * 4u);
    EXPECT_LT(DrawnSpan(list).second, 960.0f) << "every piece above the centre early on";
    const float early = list.Vertices.front().Tint.a;

    for (int i = 0; i < 90; ++i)
        burst.Step(1.0f / 60.0f);
    renderer.Build(m_Scenes, list);
    EXPECT_GT(DrawnSpan(list).second, 960.0f) << "gravity brought pieces below the centre";
    EXPECT_LT(list.Vertices.front().Tint.a, early) << "fading near the end";

    burst.GetGameObject().AddComponent<CanvasGroup>().Alpha = 0.0f;
    renderer.Build(m_Scenes, list);
    EXPECT_TRUE(list.Vertices.empty()) << "a hidden group hides the pieces";

    for (int i = 0; i < 60; ++i)
        burst.Step(1.0f / 60.0f);
    EXPECT_FALSE(burst.IsPlaying()) << "every piece lived its life";
    burst.Play();
    burst.Stop();
    EXPECT_EQ(burst.AliveCount(), 0);
}
