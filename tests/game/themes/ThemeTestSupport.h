#pragma once

#include "ProcessServices.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"
#include "game/themes/ColorSchemeAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KestruneSDKSlim::Testing
{
// A bare scene with two named lights, a fresh material library holding one material with a
// property of every kind, default render settings, and an empty theme asset provided as the
// instance (the material entries find their sections through it).
class ThemeFixture : public testing::Test
{
protected:
    static constexpr const char* k_Material = "TestMaterial";

    void SetUp() override
    {
        ResetProcessServices();
        m_Scenes = std::make_unique<Engine::SceneManager>();
        Engine::SceneManager::SetMain(m_Scenes.get());
        Sun = &AddLight("Directional Light");
        Fill = &AddLight("Fill Light");
        Material = &Engine::MaterialLibrary::Default().Create(k_Material);
        Material->SetFloat("_Gloss", 0.25f);
        Material->SetVector("_Vec", Engine::Vector4(1, 2, 3, 4));
        Material->SetTexture("_MainTex", "Grid");
        auto asset = std::make_unique<ColorSchemeAsset>();
        Asset = asset.get();
        SingletonAsset<ColorSchemeAsset>::Provide(std::move(asset));
    }

    void TearDown() override
    {
        m_Scenes.reset();
        ResetProcessServices();
    }

    Engine::Light& AddLight(const char* i_Name)
    {
        return m_Scenes->ActiveScene().CreateObject(i_Name).AddComponent<Engine::Light>();
    }

    // A theme controlling the sun, with one group holding the test material and no entries yet.
    ColorScheme_Theme& AddTheme(const std::string& i_Name, int i_ColorID)
    {
        ColorScheme_Theme theme(i_ColorID);
        theme.Name = i_Name;
        ColorScheme_Light sun;
        sun.Name = "Directional Light";
        theme.Lighting.Lights().push_back(sun);
        ColorScheme_MaterialGroup group;
        group.Name = "Arena";
        ColorScheme_Material material;
        material.Material = k_Material;
        group.Materials.push_back(material);
        theme.Materials.MaterialGroups.push_back(group);
        Asset->Themes.push_back(theme);
        Asset->setMaterialsData();
        return Asset->Themes.back();
    }

    ColorScheme_Material& MaterialSection(int i_Theme)
    {
        return Asset->Themes[static_cast<size_t>(i_Theme)].Materials.MaterialGroups[0].Materials[0];
    }

    ColorSchemeAsset* Asset = nullptr;
    Engine::Light* Sun = nullptr;
    Engine::Light* Fill = nullptr;
    Engine::Material* Material = nullptr;

private:
    std::unique_ptr<Engine::SceneManager> m_Scenes;
};
} // namespace KestruneSDKSlim::Testing
