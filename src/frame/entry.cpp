#include "frame/entry.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "config/resource.h"
#include "frame/game_state.h"
#include "frame/node_lock.h"
#include "frame/run_mode.h"
#include "frame/visit.h"
#include "platform/clock.h"
#include "platform/error_sink.h"
#include "platform/locale_info.h"
#include "terminal/date_time.h"
#include "terminal/random.h"
#include "terminal/system_log_line.h"

namespace qel {

namespace {

NodeLock& TheNodeLock()
{
    static NodeLock lock;
    return lock;
}

void ReleaseNodeLock() { TheNodeLock().Release(); }

// "Random.Seed" fixes the seed so that a game can be reproduced; 0 (the
// default) seeds from the clock.
void SeedRandomSource()
{
    std::int64_t fixed = ResourceKey("Random.Seed", 0).AsInt();
    if (fixed != 0) {
        SeedRandom(static_cast<std::uint32_t>(fixed));
        return;
    }
    Clock& clock = GetClock();
    SeedRandom(static_cast<std::uint32_t>(clock.LocalSeconds() * 100 + clock.Hundredths()));
}

void OutOfMemory()
{
    std::fputs("\x1b[1;33mOut Of Memory!  Aborting...\x1b[0m\n", stdout);
    AppendSystemLogLine("OUT OF MEMORY!!!");
    std::exit(1);
}

void LoadFlavourResources()
{
    String flavour = ResourceKey("Flavor", "0").AsText();
    if (!flavour.empty())
        (void)LoadResourceFile("flavors/" + flavour + "/resource.dat");
}

void StartUp()
{
    SeedRandomSource();
    std::set_new_handler(OutOfMemory);
    LoadFlavourResources();
    SetErrorSink([](std::string_view message) { AppendSystemLogLine(message); });
}

int NotBuilt(RunMode mode)
{
    std::printf("The %s is not available in this build yet.\n", RunModeName(mode));
    return 1;
}

int Dispatch(RunMode mode)
{
    if (mode == RunMode::Reset)
        return NotBuilt(mode);
    if (!GameIsReset()) {
        std::fputs("Sorry, this game has not been reset.\n", stdout);
        return 1;
    }
    switch (mode) {
    case RunMode::Visit: return RunCallerVisit();
    default: return NotBuilt(mode);
    }
}

} // namespace

int RunProgram(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    SetCommandLine(arguments);
    LoadHostLocale();
    CaptureStartTime();
    StartUp();

    std::fputs(".\n", stdout);
    switch (TheNodeLock().Acquire("", HostThousandsSeparator())) {
    case NodeLock::Result::InUse:
        std::fputs("Error:  Game in use on another node.\n", stdout);
        return RefuseInUse();
    case NodeLock::Result::Failed:
        AppendSystemLogLine(std::string("Could not write the node lock file ") + kNodeLockFile + ".");
        break;
    case NodeLock::Result::Acquired:
        std::atexit(ReleaseNodeLock);
        break;
    }
    int code = Dispatch(ChooseRunMode(arguments));
    ReleaseNodeLock();
    return code;
}

} // namespace qel
