#include "game/telemetry/remote/GameDataRemoteSettingsBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace KestruneSDKSlim;

namespace
{
// A block with one field of each kind; its authored values are what LoadFromGameConfiguration sets.
class TuningBlock : public GameDataRemoteSettingsBase
{
public:
    int Lives = 0;
    float Speed = 0.0f;
    std::string Title;
    bool Hard = false;
    int Loads = 0;

protected:
    void LoadFromGameConfiguration() override
    {
        ++Loads;
        Lives = 3;
        Speed = 1.5f;
        Title = "authored";
        Hard = false;
    }
    nlohmann::json ToJson() const override
    {
        return {{"Lives", Lives}, {"Speed", Speed}, {"Title", Title}, {"Hard", Hard}};
    }
    void FromJson(const nlohmann::json& i_Json) override
    {
        // Field by field, so a bad value part-way leaves the earlier ones set.
        Lives = i_Json.at("Lives").get<int>();
        Speed = i_Json.at("Speed").get<float>();
        Title = i_Json.at("Title").get<std::string>();
        Hard = i_Json.at("Hard").get<bool>();
    }
};
} // namespace

TEST(GameDataRemoteSettings, InitLoadsTheAuthoredValuesThenAppliesTheText)
{
    TuningBlock block;
    block.Init(R"({"Lives": 5, "Hard": true})", nullptr);
    EXPECT_EQ(block.Loads, 1);
    EXPECT_EQ(block.Lives, 5);
    EXPECT_TRUE(block.Hard);
    EXPECT_EQ(block.Title, "authored") << "fields the text does not name keep their values";

    TuningBlock none;
    none.Init(std::nullopt, nullptr);
    EXPECT_EQ(none.Loads, 1);
    EXPECT_EQ(none.Lives, 3);
}

// Text that cannot be applied as a whole changes nothing.
TEST(GameDataRemoteSettings, UnusableTextLeavesEveryFieldAsItWas)
{
    const char* texts[] = {
        "",                              // empty
        "{\"Lives\": 5",                 // truncated
        "[1, 2]",                        // not an object
        "7",                             // not an object
        R"({"Lives": 9, "Title": 4})",   // a wrong kind after a good value
        R"({"Lives": 9, "Hard": null})", // null for a bool
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        TuningBlock block;
        block.Init(std::nullopt, nullptr);
        block.SetJson(text);
        EXPECT_EQ(block.Lives, 3);
        EXPECT_EQ(block.Title, "authored");
        EXPECT_FALSE(block.Hard);
    }
}

TEST(GameDataRemoteSettings, UnknownNamesAreIgnoredAndTheTextRoundTrips)
{
    TuningBlock block;
    block.Init(std::nullopt, nullptr);
    block.SetJson(R"({"Lives": 2, "Unknown": 1})");
    EXPECT_EQ(block.Lives, 2);
    EXPECT_EQ(block.SettingsJsonParsedNonPretty().find("Unknown"), std::string::npos);

    const std::string pretty = block.SettingsJsonParsedPretty();
    EXPECT_NE(pretty.find("\n    \"Lives\": 2"), std::string::npos) << pretty;
    EXPECT_EQ(block.SettingsJsonParsedNonPretty().find('\n'), std::string::npos);

    TuningBlock copy;
    copy.SetSettingsJsonParsedPretty(pretty);
    EXPECT_EQ(copy.SettingsJsonParsedNonPretty(), block.SettingsJsonParsedNonPretty());
}
