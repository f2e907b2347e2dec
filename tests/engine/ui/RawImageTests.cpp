#include "UiFixture.h"

#include "engine/core/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSprite.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
class RawImageTest : public UiFixture
{
};

// A RawImage over 200 x 100 canvas units showing the part (0.25, 0.1)..(0.75, 0.5) of its picture,
// first from a render target, then from an interface texture: the same picture, so only the
// target's coordinates run bottom to top, and only the texture is listed for upload.
TEST_F(RawImageTest, ShowsEitherKindOfPictureUpright)
{
    const std::shared_ptr<RenderTexture> target = RenderTexture::Make(32, 16);
    const std::shared_ptr<UiTexture> texture = MakeUiTexture(32, 16);
    EXPECT_NE(target->Id(), texture->Id) << "one id space for both kinds";
    RawImage& image = Element("Picture", {300.0f, 400.0f}, {200.0f, 100.0f}).AddComponent<RawImage>();
    image.UvRect = {0.25f, 0.1f, 0.75f, 0.5f};
    image.Tint = {1.0f, 0.5f, 0.25f, 1.0f};

    struct Case
    {
        const char* What;
        bool FromTarget;
        std::uint32_t Id;
        float TopV;    // at the upper edge of the rectangle
        float BottomV; // at the lower edge
    };
    const Case cases[] = {
        {"render target", true, target->Id(), 0.9f, 0.5f},
        {"interface texture", false, texture->Id, 0.1f, 0.5f},
    };
    UiRenderer builder;
    UiDrawList list;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        image.Target = c.FromTarget ? target : nullptr;
        image.Texture = c.FromTarget ? nullptr : texture;
        builder.Build(m_Scenes, list);
        ASSERT_EQ(list.Batches.size(), 1u);
        EXPECT_EQ(list.Batches[0].TextureId, c.Id);
        EXPECT_EQ(list.Targets.size(), c.FromTarget ? 1u : 0u);
        EXPECT_EQ(list.Textures.size(), c.FromTarget ? 0u : 1u);
        ASSERT_EQ(list.Vertices.size(), 4u);
        for (const UiDrawList::Vertex& v : list.Vertices)
        {
            // Window rows run down: the rectangle's top is at 1920 - 450.
            const bool atTop = v.Position.y < 1920.0f - 400.0f;
            const bool atLeft = v.Position.x < 300.0f;
            EXPECT_NEAR(v.Uv.y, atTop ? c.TopV : c.BottomV, 1e-5f);
            EXPECT_NEAR(v.Uv.x, atLeft ? 0.25f : 0.75f, 1e-5f);
            EXPECT_FLOAT_EQ(v.Tint.g, 0.5f);
        }
    }
    image.Tint.a = 0.0f;
    builder.Build(m_Scenes, list);
    EXPECT_TRUE(list.Vertices.empty()) << "a transparent image draws nothing";
    EXPECT_TRUE(list.Targets.empty());
}
} // namespace
