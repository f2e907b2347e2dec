#include "fuzz/support/ConfigTarget.h"

#include "engine/core/Random.h"
#include "game/economy/shop/ShopsData.h"

#include <climits>
#include <cstdio>
#include <set>

namespace Fuzz
{
namespace
{
using KestruneSDKSlim::ConfigJson::Json;

// Well past the nesting any of the formats needs, so a seed reaches any nesting limit; well below
// what overflowed the stack of the unlimited parser under the sanitizers.
constexpr int k_SeedNestingDepth = 1000;

// The text with every byte outside printable ASCII as \xNN, so a finding stays on one line.
std::string Printable(std::string_view i_Text)
{
    std::string out;
    for (const unsigned char c : i_Text)
    {
        if (c >= 0x20 && c < 0x7f && c != '\\')
        {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
    }
    return out;
}

// The levels a player meets first, then far ones up to the largest a stored level can hold.
std::vector<int> LevelsToEvaluate()
{
    std::vector<int> levels;
    for (int level = 1; level <= 64; ++level)
        levels.push_back(level);
    for (int level : {100, 1000, 10000, 100000, 1000000, INT_MAX / 2, INT_MAX})
        levels.push_back(level);
    return levels;
}

std::string Repeat(std::string_view i_Part, int i_Count)
{
    std::string out;
    out.reserve(i_Part.size() * static_cast<size_t>(i_Count));
    for (int i = 0; i < i_Count; ++i)
        out += i_Part;
    return out;
}

std::string NestedArrays(int i_Depth)
{
    return std::string(static_cast<size_t>(i_Depth), '[') + std::string(static_cast<size_t>(i_Depth), ']');
}

void CollectWords(const Json& i_Value, std::set<std::string>& io_Words, int i_Depth = 0)
{
    if (i_Depth > 64)
        return;
    if (i_Value.is_object())
        for (const auto& item : i_Value.items())
        {
            io_Words.insert(item.key());
            CollectWords(item.value(), io_Words, i_Depth + 1);
        }
    else if (i_Value.is_array())
        for (const Json& element : i_Value)
            CollectWords(element, io_Words, i_Depth + 1);
    else if (i_Value.is_string())
        io_Words.insert(i_Value.get<std::string>());
}
} // namespace

void Exercise(const KestruneSDKSlim::GameConfig& i_Config)
{
    using KestruneSDKSlim::RangeCurve;
    // What the level build reads: the grid and the crowd, blended between the two curves.
    KestruneSDKSlim::LevelsVariablesEditor levels = i_Config.Levels;
    levels.UseTwoCurvesForGrid();
    Engine::Random random(1);
    const auto& themes = i_Config.Customization.ThemeParameters;
    for (const int level : LevelsToEvaluate())
    {
        static_cast<void>(levels.GetColumnNumber(level, random));
        static_cast<void>(levels.GetRowNumber(level, random));
        static_cast<void>(levels.GetBotNumber(level, random));
        for (const RangeCurve* curve :
             {&levels.ColumnNumberPerLevel, &levels.RowNumberPerLevel, &levels.BotsNumber})
            for (const float blend : {0.0f, 1.0f})
                static_cast<void>(Engine::RoundToInt(curve->Evaluate(static_cast<float>(level - 1), blend)));
        static_cast<void>(themes.ThemeProgression(level));
        static_cast<void>(themes.IsLastThemeLevel(level));
        static_cast<void>(themes.CurrentTheme(level).ThemeId);
        static_cast<void>(themes.NextTheme(level).ThemeId);
    }
}

void Exercise(const KestruneSDKSlim::Shop::ShopsData& i_Catalogue)
{
    using namespace KestruneSDKSlim::Shop;
    // Every item's progress is stored under keys made from its identifier: two items sharing one
    // would share their unlocks.
    std::set<std::string> keys;
    for (const auto& [type, shop] : i_Catalogue.ShopData)
    {
        for (const ItemData& item : shop.Items())
            if (!keys.insert(item.IsUnlockedKey()).second)
                Fail("two shop items store their progress under one key: " + Printable(item.IsUnlockedKey()));
        for (const eItemRarity rarity : shop.UsedRarity())
            if (shop.GetItemsByRarity(rarity).empty())
                Fail("a rarity in use has no items in the " + std::string(ItemTypeName(type)) + " catalogue");
        // The authoring operations on a catalogue the loader accepted.
        ShopData copy = shop;
        copy.SortByRarity();
        copy.AutoFillNames();
    }
}

void Exercise(KestruneSDKSlim::ColorSchemeAsset& i_Asset)
{
    // The editor's operations that copy themes through their file form and invent ids and names.
    static_cast<void>(i_Asset.SelectedTheme());
    i_Asset.DuplicateTheme(i_Asset.Themes.front());
    i_Asset.CreateTheme();
    std::set<int> ids;
    for (const auto& theme : i_Asset.Themes)
        if (!ids.insert(theme.ColorID).second)
            Fail("a duplicated or created theme reuses colour id " + std::to_string(theme.ColorID));
}

void CheckRefusal(const std::string& i_Error, const std::string& i_Label)
{
    if (!i_Error.starts_with(i_Label + ": "))
        Fail("a refusal that does not start with the file's label: " + Printable(i_Error));
    for (const unsigned char c : i_Error)
        if (c < 0x20 || c == 0x7f)
            Fail("a refusal that prints a raw control character: " + Printable(i_Error));
}

StartCorpus ConfigCorpus(const std::string& i_FileName)
{
    const std::string text = ReadTextFile(std::string(KS_ASSETS_DIR) + "/config/" + i_FileName);
    const Json shipped = Json::parse(text);

    StartCorpus corpus;
    corpus.Seeds.push_back({"shipped", text});
    corpus.Seeds.push_back({"shipped-compact", shipped.dump()});
    corpus.Seeds.push_back({"nested-arrays", NestedArrays(k_SeedNestingDepth)});
    const std::string firstKey = shipped.is_object() && !shipped.empty() ? shipped.begin().key() : "a";
    corpus.Seeds.push_back({"nested-objects", Repeat("{\"" + firstKey + "\":", k_SeedNestingDepth) + "0" +
                                                  std::string(static_cast<size_t>(k_SeedNestingDepth), '}')});
    // The shipped file with its first leaf (first key all the way down) nested deep: the nesting
    // sits where the reader walks.
    Json withDeepLeaf = shipped;
    Json* leaf = &withDeepLeaf;
    while ((leaf->is_object() || leaf->is_array()) && !leaf->empty())
        leaf = &*leaf->begin();
    *leaf = "@nested@";
    std::string deepLeaf = withDeepLeaf.dump();
    deepLeaf.replace(deepLeaf.find("\"@nested@\""), 10, NestedArrays(k_SeedNestingDepth));
    corpus.Seeds.push_back({"nested-in-first-field", std::move(deepLeaf)});

    std::set<std::string> words;
    CollectWords(shipped, words);
    corpus.DictionaryWords.assign(words.begin(), words.end());
    return corpus;
}
} // namespace Fuzz
