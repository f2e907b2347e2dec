#pragma once

#include "fuzz/support/FuzzTarget.h"
#include "game/framework/config/ConfigLoader.h"
#include "game/themes/ColorSchemeAsset.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

// One configuration file's loader under the fuzzer: parse from memory, read, and, when the file is
// accepted, check what its acceptance promises. The checks:
// - nothing throws out of the loader, and the sanitizers see nothing;
// - a refusal is one line that starts with the file's label and holds no control character;
// - an accepted file, written back and read again, gives the same document (themes are copied
//   this way at run time);
// - what the game computes from the accepted values (level sizes, themes, shop keys) runs clean.
namespace Fuzz
{
void Exercise(const KestruneSDKSlim::GameConfig& i_Config);
void Exercise(const KestruneSDKSlim::Shop::ShopsData& i_Catalogue);
void Exercise(KestruneSDKSlim::ColorSchemeAsset& i_Asset);
// A loader with nothing computed from its values yet.
template <typename T> void Exercise(const T&) {}

void CheckRefusal(const std::string& i_Error, const std::string& i_Label);

// The shipped file as the first seed, plus nesting deep enough to reach any nesting limit; the
// dictionary gets every key and every name the shipped file uses.
StartCorpus ConfigCorpus(const std::string& i_FileName);

template <typename T> T& Loaded(std::unique_ptr<T>& i_Value)
{
    return *i_Value;
}
template <typename T> T& Loaded(T& i_Value)
{
    return i_Value;
}

template <typename Reader>
int RunConfigTarget(const uint8_t* i_Data, size_t i_Size, const std::string& i_Label, Reader i_Read)
{
    using KestruneSDKSlim::ConfigJson::WriteDocument;
    const std::string_view text(reinterpret_cast<const char*>(i_Data), i_Size);
    try
    {
        auto document = KestruneSDKSlim::ParseJsonText(text, i_Label);
        if (!document.IsOk())
        {
            CheckRefusal(document.Error(), i_Label);
            return 0;
        }
        auto loaded = i_Read(document.Value(), i_Label);
        if (!loaded.IsOk())
        {
            CheckRefusal(loaded.Error(), i_Label);
            return 0;
        }
        auto& record = Loaded(loaded.Value());

        const auto written = WriteDocument(record);
        auto again = i_Read(written, i_Label);
        if (!again.IsOk())
            Fail("an accepted " + i_Label + " written back is refused: " + again.Error());
        if (WriteDocument(Loaded(again.Value())) != written)
            Fail("an accepted " + i_Label + " written back reads as a different document");

        Exercise(record);
    }
    catch (const std::exception& error)
    {
        Fail("loading " + i_Label + " threw: " + error.what());
    }
    return 0;
}
} // namespace Fuzz
