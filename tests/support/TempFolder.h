#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Testing
{
// A fresh folder under the system temp folder, removed with everything in it. Free of the test
// framework, so benchmarks can use it too.
class TempFolder
{
public:
    explicit TempFolder(const std::string& i_Prefix = "ks-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (i_Prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Path = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadBytes(const std::filesystem::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& i_Path, const std::string& i_Bytes)
{
    std::ofstream out(i_Path, std::ios::binary | std::ios::trunc);
    out.write(i_Bytes.data(), static_cast<std::streamsize>(i_Bytes.size()));
}
} // namespace Testing
