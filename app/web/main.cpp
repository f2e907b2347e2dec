// The program in a browser page: the same runtime and windowed session as on the desktop, driven
// by the page's animation frames instead of a loop, with the page's own life around it (hidden,
// shown, saved progress kept in the browser's storage). The page passes its address's query as the
// command line (index.html).
#include "app/LaunchOptions.h"
#include "app/ProgramStart.h"
#include "app/Runtime.h"
#include "app/windowed/WindowedSession.h"
#include "engine/platform/web/WebPage.h"
#include "game/framework/gameloop/GameManagerBase.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace StillStanding;

namespace
{
// Lives as long as the page: the browser calls back into it after main has returned.
struct WebProgram
{
    LaunchOptions Options;
    Runtime Game;
    std::unique_ptr<WindowedSession> Session;
    std::vector<Engine::EventToken> LevelTokens;
    Engine::EventToken HiddenToken;
};

WebProgram* s_Program = nullptr;

// Up to half a second of play per frame drawn.
constexpr int k_MaxStepsPerFrame = 30;

void OnPageHidden(bool i_Hidden)
{
    // A hidden page gets no frames and may be closed without another word: the game pauses and
    // goes quiet now, and what it saved goes to the browser's storage.
    Engine::WebPage::Count(i_Hidden ? "hidden" : "shown");
    s_Program->Session->Hold(i_Hidden);
    s_Program->Game.Audio().SetMuted(i_Hidden);
    if (i_Hidden)
        Engine::WebPage::SyncPersistentFolder();
}

void Frame()
{
    const auto started = std::chrono::steady_clock::now();
    const WindowedSession::eFrame frame = s_Program->Session->Frame();
    if (frame == WindowedSession::eFrame::Drawn)
        Engine::WebPage::ReportFrame(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    if (frame == WindowedSession::eFrame::Finished)
    {
        Engine::WebPage::StopFrames();
        Engine::WebPage::SyncPersistentFolder();
        std::printf("still-standing: finished with code %d\n", s_Program->Session->ExitCode());
        std::fflush(stdout);
    }
}

// Every level's end is stored at once, and so is the next level's load, which follows the end
// screens' payments. The page counts each step of a level's road for its watchers.
void FollowLevels(std::vector<Engine::EventToken>& o_Tokens)
{
    using KestruneSDKSlim::GameManagerBase;
    o_Tokens.push_back(GameManagerBase::OnLevelLoaded().Subscribe(
        []
        {
            Engine::WebPage::Count("levelLoaded");
            Engine::WebPage::SyncPersistentFolder();
        }));
    o_Tokens.push_back(
        GameManagerBase::OnLevelStarted().Subscribe([] { Engine::WebPage::Count("levelStarted"); }));
    o_Tokens.push_back(GameManagerBase::OnLevelCompleted().Subscribe(
        []
        {
            Engine::WebPage::Count("levelCompleted");
            Engine::WebPage::SyncPersistentFolder();
        }));
    o_Tokens.push_back(GameManagerBase::OnLevelFailed().Subscribe(
        []
        {
            Engine::WebPage::Count("levelFailed");
            Engine::WebPage::SyncPersistentFolder();
        }));
}
} // namespace

int main(int argc, char** argv)
{
    SendLogsToStandardError();
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Options)
        return parsed.ExitCode;
    // Never freed: the page's callbacks reach it until the page goes.
    s_Program = new WebProgram();
    WebProgram& program = *s_Program;
    program.Options = *parsed.Options;
    if (program.Options.DataDir.empty())
        program.Options.DataDir = Engine::WebPage::k_PersistentFolder;
    ConfigureLogging(program.Options);

    if (const int code = program.Game.Start(program.Options); code != 0)
        return code;
    if (program.Options.DummyAds)
        UseDummyAds();
    program.Session = std::make_unique<WindowedSession>(program.Game, program.Options);
    if (!program.Session->Start())
        return 1;
    // A self-playing page keeps the game's pace on a device that draws slowly (a software-drawn
    // browser draws a few frames a second), and plays a seed as a headless run does.
    if (program.Options.Autoplay)
        program.Session->TickInFixedSteps(k_MaxStepsPerFrame);

    Engine::WebPage::Install();
    program.HiddenToken = Engine::WebPage::OnHiddenChanged().Subscribe(OnPageHidden);
    if (Engine::WebPage::IsHidden())
        OnPageHidden(true);
    FollowLevels(program.LevelTokens);
    // Paced by the browser's animation frames; main returns, and the page calls Frame from then on.
    Engine::WebPage::RunFrames(Frame);
    return 0;
}
