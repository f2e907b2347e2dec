#pragma once

#include "game/framework/config/ConfigLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace KestruneSDKSlim::Testing
{
// The shipped assets: KS_ASSETS_DIR in the environment, else the source tree's, as the build
// names it (this file's own path is no guide: a compiler cache may make it relative).
inline std::filesystem::path ShippedConfigDir()
{
    if (const char* assets = std::getenv("KS_ASSETS_DIR"); assets != nullptr && *assets != '\0')
        return std::filesystem::path(assets) / "config";
    return std::filesystem::path(KS_ASSETS_DIR) / "config";
}

inline ConfigJson::Json ShippedDocument(const char* i_FileName = k_GameConfigFileName)
{
    auto document = ReadJsonFile(ShippedConfigDir() / i_FileName);
    if (!document.IsOk())
        ADD_FAILURE() << document.Error();
    return document.IsOk() ? document.Value() : ConfigJson::Json::object();
}

// The shipped configuration after i_Edit changed its document; fails the test on a load error.
template <typename Edit> std::unique_ptr<GameConfig> ShippedConfigWith(Edit i_Edit)
{
    ConfigJson::Json document = ShippedDocument();
    i_Edit(document);
    auto config = ReadGameConfig(document, "GameConfig.json");
    if (!config.IsOk())
    {
        ADD_FAILURE() << config.Error();
        return std::make_unique<GameConfig>();
    }
    return std::move(config.Value());
}

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir
{
public:
    TempDir()
    {
        static int s_Count = 0;
        m_Path = std::filesystem::temp_directory_path() /
                 ("ks-config-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Count));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir() { std::filesystem::remove_all(m_Path); }

    const std::filesystem::path& Path() const { return m_Path; }

    void Write(const std::string& i_Name, const std::string& i_Text) const
    {
        std::ofstream(m_Path / i_Name, std::ios::binary) << i_Text;
    }

private:
    std::filesystem::path m_Path;
};
} // namespace KestruneSDKSlim::Testing
