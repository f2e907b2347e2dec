// What a line makes of awkward texts and numbers: every line must parse, text must read back as
// sent where it was valid, and numbers must keep their value.
#include "AnalyticsTestSupport.h"

#include "engine/analytics/AnalyticsLogWriter.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

using AnalyticsTest::ReadLines;
using Engine::AnalyticsLogWriter;
using Engine::eAnalyticsService;
using Testing::TempFolder;

namespace
{
// The start shared by all lines here. Time and launch stay zero because these tests neither
// advance the engine clock nor set a launch count, and "c" is the name WriteLines passes to Begin.
// It ends in a comma, so at least one member must follow.
constexpr const char* k_Prefix = R"({"t":0.000,"launch":0,"call":"c",)";

// Writes one line per member filler and gives the lines back.
std::vector<std::string> WriteLines(const std::vector<std::function<void(AnalyticsLogWriter::Line&)>>& i_Fill)
{
    TempFolder dir;
    {
        // The inner block destroys the writer before the file is read; its destructor writes out
        // what is still queued, so no Flush is needed.
        AnalyticsLogWriter writer({.Folder = dir.Path()});
        for (const auto& fill : i_Fill)
        {
            // The line is finished when this object goes out of scope at the end of each round,
            // which also closes it before the next Begin.
            AnalyticsLogWriter::Line line = writer.Begin(eAnalyticsService::AppMetrica, "c");
            fill(line);
        }
    }
    return ReadLines(dir.Path() / "appmetrica.jsonl");
}

struct TextCase
{
    const char* Name;
    // A std::string, not a C string, because one case holds a zero byte that would end a C string
    // early.
    std::string Input;
    // The JSON string as written, quotes included.
    std::string Written;
    // What a reader gets back; the input itself when empty.
    std::string ReadBack;
};
} // namespace

TEST(AnalyticsLineText, TextIsEscapedAndMadeValidUtf8)
{
    // Each byte that is not part of a well-formed sequence becomes its own U+FFFD, which is EF BF
    // BD when read back. So the cut-off E2 82 gives two and the surrogate ED A0 80 (U+D800) gives
    // three. C0 AF would decode to 2F, a slash that has a one-byte form, and F4 90 80 80 to
    // U+110000, one past the last code point; the "!" after it must survive. DEL is escaped too,
    // though JSON does not ask for it.
    const std::vector<TextCase> cases = {
        {"plain", "Level_05", R"("Level_05")", ""},
        {"quote and backslash", R"(say "hi" \o/)", R"("say \"hi\" \\o/")", ""},
        {"short escapes", "a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")", ""},
        {"other control bytes and DEL", std::string("\x01\x1f\x7f", 3) + std::string(1, '\0') + "z",
         R"("\u0001\u001f\u007f\u0000z")", ""},
        {"well-formed multi-byte", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", ""},
        {"lone continuation byte", "a\x80z", R"("a\ufffdz")", "a\xEF\xBF\xBDz"},
        {"byte never in UTF-8", "\xFF", R"("\ufffd")", "\xEF\xBF\xBD"},
        {"sequence cut by the end", "\xE2\x82", R"("\ufffd\ufffd")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", R"("\ufffd\ufffd")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80!", R"("\ufffd\ufffd\ufffd\ufffd!")",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
    };
    std::vector<std::function<void(AnalyticsLogWriter::Line&)>> fills;
    // Captures the case by reference, which holds because the table outlives the fillers. The same
    // text serves as key and value.
    for (const TextCase& c : cases)
        fills.push_back([&c](AnalyticsLogWriter::Line& io_Line) { io_Line.Text(c.Input, c.Input); });
    const std::vector<std::string> lines = WriteLines(fills);
    // Fatal, since the loop indexes lines by case. It also catches a line break written raw, which
    // would split one line into two.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const TextCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        // Keys go through the same escaping as values.
        EXPECT_EQ(lines[i], k_Prefix + c.Written + ":" + c.Written + "}");
        // With exceptions off, a line that does not parse gives a discarded value. That is not an
        // object, so the next check fails and prints the line.
        const nlohmann::json parsed = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << lines[i];
        const std::string& readBack = c.ReadBack.empty() ? c.Input : c.ReadBack;
        // Checked first because operator[] on a const object must not be given a missing key.
        ASSERT_TRUE(parsed.contains(readBack));
        EXPECT_EQ(parsed[readBack], readBack);
    }
}

TEST(AnalyticsLineText, NumbersKeepTheirValue)
{
    constexpr double k_Nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double k_Inf = std::numeric_limits<double>::infinity();
    struct NumberCase
    {
        const char* Name;
        std::function<void(AnalyticsLogWriter::Line&)> Fill;
        // The exact text expected after "v":, compared as text so that a change of format shows
        // even when the value is the same.
        const char* Written;
    };
    // The order matters: the checks at the end pick the third and the tiny number by index, 2 and
    // 5. The float 0.1f must come out as "0.1"; widened to double first, it would print as
    // 0.10000000149011612. -3.0 keeps its ".0" so that a reader still sees a real, and NaN and the
    // infinities become null because JSON has no number for them.
    const std::vector<NumberCase> cases = {
        {"largest integer", [](auto& l) { l.Integer("v", std::numeric_limits<std::int64_t>::max()); },
         "9223372036854775807"},
        {"smallest integer", [](auto& l) { l.Integer("v", std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808"},
        {"a third, every digit", [](auto& l) { l.Real("v", 1.0 / 3.0); }, "0.3333333333333333"},
        {"tenth", [](auto& l) { l.Real("v", 0.1); }, "0.1"},
        {"huge", [](auto& l) { l.Real("v", 1e300); }, "1e+300"},
        {"tiny", [](auto& l) { l.Real("v", 5e-324); }, "5e-324"},
        {"whole real stays a real", [](auto& l) { l.Real("v", -3.0); }, "-3.0"},
        {"float tenth", [](auto& l) { l.Real("v", 0.1f); }, "0.1"},
        {"NaN", [=](auto& l) { l.Real("v", k_Nan); }, "null"},
        {"infinity", [=](auto& l) { l.Real("v", -k_Inf); }, "null"},
        {"float infinity", [](auto& l) { l.Real("v", std::numeric_limits<float>::infinity()); }, "null"},
    };
    std::vector<std::function<void(AnalyticsLogWriter::Line&)>> fills;
    for (const NumberCase& c : cases)
        fills.push_back(c.Fill);
    const std::vector<std::string> lines = WriteLines(fills);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(lines[i], std::string(k_Prefix) + R"("v":)" + cases[i].Written + "}");
        // Checks the syntax on its own, without building a value or throwing.
        EXPECT_TRUE(nlohmann::json::accept(lines[i])) << lines[i];
    }
    // The reals read back to the very same double.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["v"].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(nlohmann::json::parse(lines[5])["v"].get<double>(), 5e-324);
}

TEST(AnalyticsLineText, NestedObjectsLeftOpenAreClosed)
{
    // "b" is closed by hand, so "y" lands in "a", which is left open when the line ends.
    const std::vector<std::string> lines = WriteLines({
        [](auto& l) { l.BeginObject("a").Integer("x", 1).BeginObject("b").EndObject().Bool("y", true); },
    });
    ASSERT_EQ(lines.size(), 1u);
    // Of the two braces at the end, the first closes "a" and the second the line itself.
    EXPECT_EQ(lines[0], std::string(k_Prefix) + R"("a":{"x":1,"b":{},"y":true}})");
}
