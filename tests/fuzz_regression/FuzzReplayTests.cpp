// Replays through every fuzz target's entry its seed inputs and the inputs kept in
// fuzz/regressions/<target>/: each is a crash the fuzzer once found, kept so it stays mended. A
// failing input stops its test program (a sanitizer report or a "fuzz finding:" line), and the
// log says which input it was.
#include "fuzz/support/ConfigTarget.h"
#include "fuzz/support/FuzzTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace
{
namespace fs = std::filesystem;

// fuzz/regressions, or the folder KS_FUZZ_REGRESSIONS names (fuzz/known, to see whether the
// reproducers kept there pass once their faults are mended).
fs::path RegressionRoot()
{
    const char* other = std::getenv("KS_FUZZ_REGRESSIONS");
    return other != nullptr && *other != '\0' ? fs::path(other) : fs::path(KS_FUZZ_DIR) / "regressions";
}

struct StoredInput
{
    std::string Target;
    fs::path File;
};

void PrintTo(const StoredInput& i_Input, std::ostream* o_Out)
{
    *o_Out << i_Input.File.string();
}

std::vector<StoredInput> StoredInputs()
{
    std::vector<StoredInput> inputs;
    for (const Fuzz::TargetInfo& target : Fuzz::Targets())
    {
        const fs::path folder = RegressionRoot() / target.Name;
        std::error_code error;
        if (!fs::is_directory(folder, error))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            inputs.push_back({target.Name, file});
    }
    return inputs;
}

std::string TestName(const testing::TestParamInfo<StoredInput>& i_Info)
{
    std::string name = i_Info.param.Target + "_" + i_Info.param.File.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

void Replay(const Fuzz::TargetInfo& i_Target, const std::string& i_What, const std::string& i_Bytes)
{
    // Printed first: a crash ends the program before any assertion could say which input it was.
    std::cerr << "replaying " << i_What << " through " << i_Target.Name << " (" << i_Bytes.size() << " bytes)"
              << std::endl;
    i_Target.Entry(reinterpret_cast<const uint8_t*>(i_Bytes.data()), i_Bytes.size());
}

class RegressionInput : public testing::TestWithParam<StoredInput>
{
};

TEST_P(RegressionInput, RunsClean)
{
    const StoredInput& input = GetParam();
    const Fuzz::TargetInfo* target = Fuzz::FindTarget(input.Target);
    ASSERT_NE(target, nullptr);
    Replay(*target, input.File.string(), Fuzz::ReadTextFile(input.File.string()));
}

INSTANTIATE_TEST_SUITE_P(Stored, RegressionInput, testing::ValuesIn(StoredInputs()), TestName);
// No target may have a kept input yet.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegressionInput);

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    for (const Fuzz::TargetInfo& target : Fuzz::Targets())
        names.push_back(target.Name);
    return names;
}

class SeedCorpus : public testing::TestWithParam<std::string>
{
};

TEST_P(SeedCorpus, EverySeedRunsClean)
{
    const Fuzz::TargetInfo& target = *Fuzz::FindTarget(GetParam());
    const Fuzz::StartCorpus corpus = target.Corpus();
    ASSERT_FALSE(corpus.Seeds.empty());
    for (const Fuzz::SeedInput& seed : corpus.Seeds)
    {
        EXPECT_LE(seed.Bytes.size(), target.MaxLength) << seed.Name << " is longer than the fuzzer's inputs";
        Replay(target, "seed " + seed.Name, seed.Bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SeedCorpus, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& i_Info) { return i_Info.param; });

// A folder of reproducers for a target that was renamed or removed would be skipped in silence.
TEST(RegressionCorpus, EveryFolderNamesATarget)
{
    std::error_code error;
    if (!fs::is_directory(RegressionRoot(), error))
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(RegressionRoot()))
    {
        if (entry.is_directory())
        {
            EXPECT_NE(Fuzz::FindTarget(entry.path().filename().string()), nullptr)
                << entry.path() << " is not named after a fuzz target";
        }
    }
}

// The config targets' check on refusals is what keeps multi-line and unlabelled errors out; it has
// to fire on them.
TEST(ConfigRefusalCheck, AcceptsOneLabelledLine)
{
    Fuzz::CheckRefusal("GameConfig.json: Levels.BotsNumber: expected object, got array", "GameConfig.json");
}

TEST(ConfigRefusalCheckDeathTest, FailsOnControlCharactersAndMissingLabel)
{
    const struct
    {
        const char* Error;
        const char* Finding;
    } cases[] = {
        {"GameConfig.json: Levels.a\nb: unknown field", "raw control character: .*a\\\\x0ab"},
        {"GameConfig.json: key\x01: unknown field", "raw control character"},
        {"GameConfig.json: tab\there", "raw control character"},
        {"Levels: unknown field", "does not start with the file's label"},
    };
    for (const auto& c : cases)
        EXPECT_DEATH(Fuzz::CheckRefusal(c.Error, "GameConfig.json"), c.Finding) << c.Error;
}
} // namespace
