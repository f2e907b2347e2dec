#include "ConfigTestSupport.h"

#include "game/framework/config/ConfigLoader.h"
#include "game/themes/ColorSchemeLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;

// Every node of a document, containers included, as JSON pointers.
void CollectPointers(const Json& i_Node, const Json::json_pointer& i_At,
                     std::vector<Json::json_pointer>& o_All)
{
    o_All.push_back(i_At);
    if (i_Node.is_object())
        for (const auto& item : i_Node.items())
            CollectPointers(item.value(), i_At / item.key(), o_All);
    else if (i_Node.is_array())
        for (size_t i = 0; i < i_Node.size(); ++i)
            CollectPointers(i_Node[i], i_At / i, o_All);
}

// Values of every kind at the edges of what the codecs convert: past an int, past a float, text that
// is not UTF-8 (a document built in code may hold it), and nesting right at the parser's limit.
std::vector<Json> OddValues()
{
    Json nested = Json::array();
    for (int i = 0; i < 30; ++i)
        nested = Json::array({nested});
    return {nullptr,        -1,    2147483648LL, std::numeric_limits<uint64_t>::max(), 1e300, 0.5, "\xff\xfe",
            Json::object(), nested};
}

struct LoaderCase
{
    const char* File;
    std::function<std::optional<std::string>(const Json&, const std::string&)> Read;
};

template <typename R> std::optional<std::string> ErrorOf(const R& i_Result)
{
    return i_Result.IsOk() ? std::nullopt : std::optional<std::string>(i_Result.Error());
}

class LoaderRobustness : public ::testing::TestWithParam<LoaderCase>
{
};

// Whatever a node is replaced with, the loader answers with a value or one line naming the file; it
// never throws, and the sanitizers see no undefined behaviour on the way.
TEST_P(LoaderRobustness, AnyValueAnywhereGivesALoadOrOneLine)
{
    Json document = Testing::ShippedDocument(GetParam().File);
    std::vector<Json::json_pointer> pointers;
    CollectPointers(document, Json::json_pointer(), pointers);
    const std::vector<Json> values = OddValues();
    const std::string label = GetParam().File;

    int failures = 0;
    for (const Json::json_pointer& pointer : pointers)
    {
        // Changed in place and put back, so each case costs one read and no copy of the document.
        const Json original = document[pointer];
        for (const Json& value : values)
        {
            document[pointer] = value;
            std::optional<std::string> error;
            try
            {
                error = GetParam().Read(document, label);
            }
            catch (...)
            {
                ADD_FAILURE() << "threw with " << value.dump(-1, ' ', true, Json::error_handler_t::replace)
                              << " at " << pointer.to_string();
                ++failures;
            }
            if (error && (error->rfind(label + ": ", 0) != 0 || error->find('\n') != std::string::npos))
            {
                ADD_FAILURE() << "not one line naming the file: " << *error;
                ++failures;
            }
            ASSERT_LT(failures, 5) << "and more";
        }
        document[pointer] = original;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, LoaderRobustness,
    ::testing::Values(
        LoaderCase{k_GameConfigFileName, [](const Json& i_Document, const std::string& i_Label)
                   { return ErrorOf(ReadGameConfig(i_Document, i_Label)); }},
        LoaderCase{k_GameSettingsFileName, [](const Json& i_Document, const std::string& i_Label)
                   { return ErrorOf(ReadGameSettings(i_Document, i_Label)); }},
        LoaderCase{k_ShopCatalogueFileName, [](const Json& i_Document, const std::string& i_Label)
                   { return ErrorOf(ReadShopCatalogue(i_Document, i_Label)); }},
        LoaderCase{k_ColorSchemesFileName, [](const Json& i_Document, const std::string& i_Label)
                   { return ErrorOf(ReadColorSchemes(i_Document, i_Label)); }}),
    [](const ::testing::TestParamInfo<LoaderCase>& i_Info)
    {
        const std::string name = i_Info.param.File;
        return name.substr(0, name.find('.'));
    });
} // namespace
} // namespace KestruneSDKSlim
