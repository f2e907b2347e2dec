/*
 * Covers the data the renderer reads rather than the drawing: typed material properties looked up
 * by name, the library that shares materials, and the ambient and fog formulas of RenderSettings.
 * Materials answer a missing or wrongly typed name with a fallback instead of failing. The library
 * hands out pointers that must stay valid as it grows, because renderers keep them. The settings
 * test changes one object step by step, so each expectation depends on the assignments above it.
 */
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Unlike a plain RGB check, this includes alpha.
void ExpectColor(const Color& i_Actual, const Color& i_Expected)
{
    EXPECT_NEAR(i_Actual.r, i_Expected.r, 1e-5f);
    EXPECT_NEAR(i_Actual.g, i_Expected.g, 1e-5f);
    EXPECT_NEAR(i_Actual.b, i_Expected.b, 1e-5f);
    EXPECT_NEAR(i_Actual.a, i_Expected.a, 1e-5f);
}
} // namespace

TEST(Material, PropertiesByNameWithTypesAndFallbacks)
{
    Material m("Platform");
    // Every material starts with a white main colour and nothing else.
    EXPECT_EQ(m.Properties().size(), 1u);
    EXPECT_EQ(m.PropertyType("_Color"), eMaterialPropertyType::Color);
    ExpectColor(m.MainColor(), Color::White());
    EXPECT_FALSE(m.HasProperty("_Desaturate"));

    // One property of each type, so that every getter can be tried on its own type and on another.
    m.SetFloat("_Desaturate", 0.25f);
    m.SetColor("_EmissionColor", {0.1f, 0.2f, 0.3f, 1.0f});
    m.SetVector("_MainTex_ST", {2.0f, 2.0f, 0.5f, 0.0f});
    m.SetTexture("_MainTex", "water");
    m.SetMainColor({1.0f, 0.0f, 0.0f, 1.0f});
    m.SetFloat("_Desaturate", 0.75f); // overwriting keeps one entry

    struct Case
    {
        const char* Name;
        // Empty means the material has no property of that name.
        std::optional<eMaterialPropertyType> Type;
    };
    const Case cases[] = {
        {"_Color", eMaterialPropertyType::Color},         {"_Desaturate", eMaterialPropertyType::Float},
        {"_EmissionColor", eMaterialPropertyType::Color}, {"_MainTex_ST", eMaterialPropertyType::Vector},
        {"_MainTex", eMaterialPropertyType::Texture},     {"_color", std::nullopt}}; // names are exact
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(m.PropertyType(c.Name), c.Type);
        EXPECT_EQ(m.HasProperty(c.Name), c.Type.has_value());
    }
    // The built-in _Color and the four names added above; setting _Color and _Desaturate again
    // replaced their values.
    EXPECT_EQ(m.Properties().size(), 5u);
    EXPECT_FLOAT_EQ(m.GetFloat("_Desaturate"), 0.75f);
    ExpectColor(m.MainColor(), {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2.0f, 2.0f, 0.5f, 0.0f));
    EXPECT_EQ(m.GetTexture("_MainTex"), "water");

    // Missing names, and names of another type, read as the fallback.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    // _Color exists but is not a float, so the caller's -1 comes back rather than one of its
    // channels.
    EXPECT_FLOAT_EQ(m.GetFloat("_Color", -1.0f), -1.0f);
    ExpectColor(m.GetColor("_Desaturate"), Color::Black());
    EXPECT_EQ(m.GetVector("_Desaturate", Vector4(7.0f)), Vector4(7.0f));
    EXPECT_EQ(m.GetTexture("_Desaturate"), "");
}

TEST(MaterialLibrary, SharedMaterialsByName)
{
    MaterialLibrary library;
    // Kept as a reference to compare addresses: Find must return this same object, not a copy.
    Material& block = library.Create("Block");
    library.Create("Correct");
    EXPECT_EQ(library.Find("Block"), &block);
    // Lookup is case-sensitive.
    EXPECT_EQ(library.Find("block"), nullptr);
    EXPECT_EQ(library.Find("Wrong"), nullptr);

    // One object, seen by every holder: a change shows through every pointer.
    Material* heldByRenderer = library.Find("Block");
    library.Find("Block")->SetMainColor({0.0f, 1.0f, 0.0f, 1.0f});
    ExpectColor(heldByRenderer->MainColor(), {0.0f, 1.0f, 0.0f, 1.0f});
    // Later materials do not move earlier ones.
    for (int i = 0; i < 50; ++i)
        library.Create("M" + std::to_string(i));
    // Renderers hold raw Material pointers, so growing the library by 50 entries must leave
    // existing materials where they are.
    EXPECT_EQ(library.Find("Block"), heldByRenderer);
    // Block, Correct and the 50 from the loop.
    EXPECT_EQ(library.Count(), 52u);
    // All lists materials in the order they were created.
    EXPECT_EQ(library.All().front()->Name(), "Block");
}

TEST(RenderSettings, AmbientByModeAndLinearFog)
{
    RenderSettings s;
    EXPECT_EQ(s.AmbientMode, eAmbientMode::Trilight);
    EXPECT_FALSE(s.Fog);
    // With fog off, even a distance of a million is fully visible.
    EXPECT_EQ(s.FogVisibility(1e6f), 1.0f);

    s.AmbientSkyColor = {1.0f, 0.0f, 0.0f, 1.0f};
    s.AmbientEquatorColor = {0.0f, 1.0f, 0.0f, 1.0f};
    s.AmbientGroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    s.AmbientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    // Set before the Trilight checks, which still expect full colours: only the Skybox check below
    // is halved by it.
    s.AmbientIntensity = 0.5f;
    const Vector3 up(0, 1, 0), side(1, 0, 0), down(0, -1, 0);
    const Vector3 halfUp = glm::normalize(Vector3(1, 1, 0));
    ExpectColor(s.AmbientFor(up), {1.0f, 0.0f, 0.0f, 1.0f});
    ExpectColor(s.AmbientFor(side), {0.0f, 1.0f, 0.0f, 1.0f});
    ExpectColor(s.AmbientFor(down), {0.0f, 0.0f, 1.0f, 1.0f});
    // halfUp.y is about 0.707, so the result is about 0.707 of the sky colour plus 0.293 of the
    // equator's. Upward normals blend linearly by y, and the ground colour takes no part.
    ExpectColor(s.AmbientFor(halfUp), {halfUp.y, 1.0f - halfUp.y, 0.0f, 1.0f});
    s.AmbientMode = eAmbientMode::Skybox;
    ExpectColor(s.AmbientFor(up), {0.5f, 0.0f, 0.0f, 1.0f});
    for (eAmbientMode flat : {eAmbientMode::Flat, eAmbientMode::Custom})
    {
        s.AmbientMode = flat;
        ExpectColor(s.AmbientFor(up), s.AmbientLight);
        ExpectColor(s.AmbientFor(down), s.AmbientLight);
    }

    s.Fog = true;
    s.FogStartDistance = 50.0f;
    s.FogEndDistance = 200.0f;
    // Linear between start and end, and clamped outside: at 125, (200 - 125) / (200 - 50) = 0.5.
    const std::pair<float, float> fog[] = {
        {0.0f, 1.0f}, {50.0f, 1.0f}, {125.0f, 0.5f}, {200.0f, 0.0f}, {900.0f, 0.0f}};
    for (auto [distance, visible] : fog)
        EXPECT_NEAR(s.FogVisibility(distance), visible, 1e-6f) << distance;
    // An empty range is a wall at the start, not a division by zero.
    s.FogEndDistance = 50.0f;
    // With start and end both at 50, visibility steps from 1 to 0 exactly at the start distance.
    EXPECT_EQ(s.FogVisibility(49.0f), 1.0f);
    EXPECT_EQ(s.FogVisibility(50.0f), 0.0f);
}
