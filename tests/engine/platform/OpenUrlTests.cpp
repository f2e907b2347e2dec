/*
 * Checks which links are accepted for opening and that refused ones never reach the opener.
 * IsOpenableUrl gives the verdict with a reason, and OpenUrl passes accepted links to a
 * replaceable function, here one that records them.
 */
#include "engine/platform/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct UrlCase
{
    const char* Url;
    bool Openable;
};
} // namespace

// Only plain web links reach the browser: anything a launcher could read as another program, an
// option or a second argument is refused before it leaves the game.
TEST(OpenUrl, AcceptsOnlyHttpAndHttpsLinksWithAHostAndNoSpaces)
{
    const UrlCase cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/terms?lang=en#top", true},
        {"https://user@example.com:8080/x", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\t", false},
        {" https://example.com", false},
        {"-https://example.com", false},
    };
    for (const UrlCase& c : cases)
    {
        // Fresh for each case, because an accepted link must leave it empty and an old reason
        // would hide that.
        std::string reason;
        EXPECT_EQ(Engine::IsOpenableUrl(c.Url, &reason), c.Openable) << '"' << c.Url << '"';
        EXPECT_EQ(reason.empty(), c.Openable) << '"' << c.Url << "\": " << reason;
    }
    // Well formed apart from its 3020 characters, so length alone has to refuse it. This also
    // calls without a place for the reason.
    EXPECT_FALSE(Engine::IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST(OpenUrl, HandsOnlyAcceptedLinksToTheOpener)
{
    std::vector<std::string> opened;
    Engine::SetUrlOpener(
        [&](const std::string& i_Url)
        {
            opened.push_back(i_Url);
            return true;
        });
    EXPECT_TRUE(Engine::OpenUrl("https://example.com/terms"));
    EXPECT_FALSE(Engine::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(Engine::OpenUrl("https://example.com/$(rm -rf ~)"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms"});
    // Drops the lambda, which refers to the local list and must not be called after this test
    // returns.
    Engine::SetUrlOpener({});
}
