// The command line's self-playing modes, parsed in-process.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Parsed
{
    StillStanding::ParseResult Result;
    std::string Stderr;
};

// Runs the real parser on i_Args and hands back its result together with whatever it wrote to
// std::cerr.
Parsed Parse(std::vector<std::string> i_Args)
{
    // Argument 0 is the program's name. It goes in before the pointers are taken, since inserting
    // moves the strings and would leave earlier c_str() pointers dangling.
    i_Args.insert(i_Args.begin(), "still-standing");
    std::vector<const char*> argv;
    for (const std::string& arg : i_Args)
        argv.push_back(arg.c_str());
    std::ostringstream err;
    std::streambuf* const was = std::cerr.rdbuf(err.rdbuf());
    Parsed parsed{StillStanding::ParseCommandLine(static_cast<int>(argv.size()), argv.data()), ""};
    // std::cerr must get its own buffer back before err is destroyed, or later writes to it would
    // go to a dead buffer.
    std::cerr.rdbuf(was);
    parsed.Stderr = err.str();
    return parsed;
}
} // namespace

TEST(LaunchOptions, AutoplayTakesAnOptionalMode)
{
    using StillStanding::eAutoplayMode;
    struct Case
    {
        std::vector<std::string> Args;
        bool Autoplay;
        eAutoplayMode Mode;
    };
    // The mode is optional, so a following word that is itself an option must not be taken for it:
    // "--autoplay --headless" still gives Sharp. Sharp is also what the mode reads as when
    // autoplay is off.
    const Case cases[] = {
        {{"--headless"}, false, eAutoplayMode::Sharp},
        {{"--autoplay"}, true, eAutoplayMode::Sharp},
        {{"--autoplay", "--headless"}, true, eAutoplayMode::Sharp},
        {{"--autoplay", "sharp", "--levels", "2"}, true, eAutoplayMode::Sharp},
        {{"--headless", "--autoplay", "human", "--seed", "4"}, true, eAutoplayMode::Human},
        {{"--autoplay=human"}, true, eAutoplayMode::Human},
    };
    for (const Case& c : cases)
    {
        const Parsed parsed = Parse(c.Args);
        ASSERT_TRUE(parsed.Result.Options) << c.Args.back() << ": " << parsed.Stderr;
        EXPECT_EQ(parsed.Result.Options->Autoplay, c.Autoplay) << c.Args.back();
        EXPECT_EQ(parsed.Result.Options->AutoplayMode, c.Mode) << c.Args.back();
    }
    EXPECT_STREQ(StillStanding::AutoplayModeName(eAutoplayMode::Sharp), "sharp");
    EXPECT_STREQ(StillStanding::AutoplayModeName(eAutoplayMode::Human), "human");
}

TEST(LaunchOptions, UnknownAutoplayModeStopsWithOneLine)
{
    // In turn: a word that is no mode, a mode in the wrong case, and the option given twice, even
    // though both of its modes are valid.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--autoplay", "robot"},
                                                 {"--autoplay", "Human", "--headless"},
                                                 {"--autoplay", "human", "--autoplay", "sharp"}})
    {
        const Parsed parsed = Parse(args);
        EXPECT_FALSE(parsed.Result.Options) << args[1];
        EXPECT_EQ(parsed.Result.ExitCode, 2) << args[1];
        EXPECT_NE(parsed.Stderr.find("--autoplay"), std::string::npos) << parsed.Stderr;
        EXPECT_EQ(std::count(parsed.Stderr.begin(), parsed.Stderr.end(), '\n'), 1) << parsed.Stderr;
    }
}
