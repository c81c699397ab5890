#include "frame/entry.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "terminal/refused_switches.h"
#include "config/resource.h"
#include "config/settings.h"
#include "frame/game_state.h"
#include "frame/node_lock.h"
#include "frame/random_seed.h"
#include "frame/run_mode.h"
#include "frame/shared_game.h"
#include "covert/covert_events.h"
#include "economy/bank_investment.h"
#include "frame/status_hooks.h"
#include "frame/usage.h"
#include "frame/user_list.h"
#include "terminal/local_screen.h"
#include "terminal/status_bars.h"
#include "terminal/sysop_keys.h"
#include "messages/message_classes.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/system_record.h"
#include "terminal/key_input.h"
#include "frame/visit.h"
#include "maintenance/maintenance.h"
#include "platform/clock.h"
#include "platform/console_device.h"
#include "platform/error_sink.h"
#include "platform/exit_hooks.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/program_path.h"
#include "platform/signals.h"
#include "sysop/default_texts.h"
#include "sysop/sysop_menu.h"
#include "sysop/web_export.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/door_file.h"
#include "terminal/visit_line.h"
#include "terminal/visit_log.h"
#include "terminal/system_log_line.h"
#include "terminal/text_file.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

NodeLock& TheNodeLock()
{
    static NodeLock lock;
    return lock;
}

// At exit the galaxy is closed (the last close saves it) and the system
// record saved before the lock goes, so that the next node never loads files
// this run is still writing.
void ReleaseNodeLock()
{
    NodeLock& lock = TheNodeLock();
    if (!lock.Held())
        return;
    CloseAllGalaxyOpens();
    (void)SaveSystemRecord();
    lock.Release();
}

void OutOfMemory()
{
    // Should telling about it run out of memory too, the next allocation
    // fails outright instead of calling this handler again and again.
    std::set_new_handler(nullptr);
    Caller() << ColorPair(14) << "Out Of Memory!  Aborting...\n";
    AppendSystemLogLine("OUT OF MEMORY!!!");
    NoteVisitEnd("out of memory");
    EndProgram(1);
}

void LoadFlavourResources()
{
    String flavour = Resource(Setting::Flavor).AsText();
    if (!flavour.empty()) {
        SetFlavourDirectory("flavors/" + flavour + "/");
        (void)LoadResourceFile("flavors/" + flavour + "/resource.dat");
    }
}

// A caller who has standard input and output to themselves gets nothing of
// the local screen there: the visit is headless. A visit its drop file
// cannot start draws nothing either (the terminal may be the caller's): it
// only says why. The sysop's own run modes keep the terminal whatever the
// resources say about callers.
std::unique_ptr<ConsoleDevice> MakeConsole()
{
    if (ChooseRunMode(CommandLine()) != RunMode::Visit)
        return MakeHostConsole();
    const DoorInfo dropFile = PeekDropFile(false);
    if (CallerOnStandardIo(dropFile))
        return std::make_unique<HeadlessConsole>();
    if (!DropFileProblemOf(dropFile).empty())
        return MakeMessageConsole();
    return MakeHostConsole();
}

// Only a console with a screen of its own: on plain text the blank lines of
// the start-up would be stray bytes in a log.
bool ConsoleHasScreen() { return Console().Screen() != nullptr; }

void PrepareLocalScreen()
{
    // The console stays for the whole process, exit handlers included.
    SetConsole(MakeConsole().release());
    // The caller's output goes out in whole writes; the line's own exit
    // handler, added later, sends what it has first, and this one draws
    // the console a last time.
    SetCallerOutputGathered(true);
    AddExitHandler(FinishCallerOutput);
    InstallSignalHandlers();
    StartLocalScreen();
    if (ConsoleHasScreen())
        Local() << ColorPair(7) << "\n";
}

// The bars and the sysop's keys, once the drop file has named the caller.
void PrepareStatusDisplays()
{
    InstallStatusHooks();
    SetStatusBarsEnabled(Resource(Setting::SystemStatusBars).AsBool());
    DrawStatusBars("QEL:II", "", '*');
    InstallSysopKeys();
}

// The node a caller's visit is on: the drop file's number, which becomes a
// -N switch, or the sysop's own -N; 1 when neither names one.
int NodeNumber()
{
    const std::string extension = NodeExtension();
    int node = 0;
    for (char c : extension) {
        if (c < '0' || c > '9')
            return 1;
        node = node * 10 + (c - '0');
    }
    return node > 0 ? node : 1;
}

// A caller's visit is logged from the moment its drop file is read, so
// that one refused at once is in the log too; "/?", "HELP" and
// "CreateINSTRUCTIONS" only show or write texts and are no visit.
void BeginVisitIfOne()
{
    const std::vector<std::string>& arguments = CommandLine();
    if (ChooseRunMode(arguments) != RunMode::Visit || AsksForOptionList(arguments) ||
        HasKeyword(arguments, "HELP") || HasKeyword(arguments, "CreateINSTRUCTIONS"))
        return;
    const DoorInfo& door = TheDoorInfo();
    BeginVisitLog(door.callerName, NodeNumber(),
                  door.found ? VisitLineName(ChooseVisitLine(door).kind) : "no drop file");
    AddExitHandler(EndVisitLog);
}

// The sysop's own runs are no visit: a drop file left in the game
// directory by the last caller sets no time limit on them and names no
// line on the status bar, which shows the run instead; and on plain text
// (cron mails what a run writes) a message is a line, never wrapped.
void PrepareSysopRun(RunMode mode)
{
    Terminal().timeLimitMinutes = -1;
    SetStatusLineText(RunModeTitle(mode));
    if (CallerSeesPlainText())
        Caller().SetWrapWidth(0);
}

void StartUp()
{
    SeedRandomSource(Resource(Setting::RandomSeed).AsInt(), GetClock());
    // Stored classes are known before any file is read.
    RegisterMessageClasses();
    RegisterCovertEventClasses();
    RegisterBankClasses();
    PrepareLocalScreen();
    std::set_new_handler(OutOfMemory);
    LoadFlavourResources();
    Terminal().statusBackground = static_cast<int>(Resource(Setting::StatusBarBackground).AsInt());
    ShowLocalCursor(false);
    SetErrorSink([](std::string_view message) { AppendSystemLogLine(message); });
    SetWriteRefusalSink(OnceEachName(ReportRefusedWrite));
    ReportRefusedSwitches();
    ReportRefusedResourceFiles();
    ReadDoorFile();
    BeginVisitIfOne();
    if (ChooseRunMode(CommandLine()) != RunMode::Visit)
        PrepareSysopRun(ChooseRunMode(CommandLine()));
    // A drop file that cannot serve the visit stops it before the game is
    // touched.
    if (ChooseRunMode(CommandLine()) == RunMode::Visit && !DropFileProblem().empty())
        RefuseDropFile(DropFileProblem());
    ReadDisplaySettings();
    PrepareStatusDisplays();
    SetDefaultTextSources(ProgramTextSources());
}

// The crontab line of the usage is for the game in the directory --help
// ran in.
std::string UsageForHere()
{
    const std::string here = CurrentDirectory();
    return UsageText(here.empty() ? "/srv/qel" : here, RunningProgram());
}

// Before anything of a run: no console, no log, no lock.
int PrintText(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

int NotBuilt(RunMode mode)
{
    Caller() << "The " << RunModeName(mode) << " is not available in this build yet.\n";
    return 1;
}

// A run mode that only reads the game: a zero save stamp keeps the system
// record from being written back at exit (the galaxy it closes unsaved).
template <typename Run>
int ReadOnlyRun(Run run)
{
    System().saveStamp = 0;
    return run();
}

int Dispatch(RunMode mode)
{
    if (mode == RunMode::Reset)
        return RunResetMode();
    if (!GameIsReset()) {
        // No game, nothing to keep: the system record is not written back,
        // so a directory that was never reset stays as it was.
        System().saveStamp = 0;
        Caller() << "Sorry, this game has not been reset.\n";
        NoteVisitEnd("refused: the game has not been reset");
        return 1;
    }
    switch (mode) {
    case RunMode::Visit: return RunCallerVisit();
    case RunMode::Sysop: return RunSysopMode();
    case RunMode::Userlist: return ReadOnlyRun(WriteUserList);
    case RunMode::Maintenance: return RunMaintenanceMode();
    case RunMode::Export: return ReadOnlyRun([] { return RunWebExport(ExportDirectory(CommandLine())); });
    default: return NotBuilt(mode);
    }
}

// A drop file named on the command line is this visit's, and its node
// number picks the node's resource file as -N<node> would (a -N switch of
// the sysop's own, coming later, still wins).
std::vector<std::string> ArgumentsWithDropFile(std::vector<std::string> arguments)
{
    SetDropFilePath(TakeDropFileArgument(arguments));
    if (!DropFilePath().empty()) {
        int node = PeekDropFile(false).node;
        // "/?" counts only as the first argument, so it stays first.
        auto at = arguments.begin() + (AsksForOptionList(arguments) ? 1 : 0);
        if (node > 0)
            arguments.insert(at, "-N" + std::to_string(node));
    }
    return arguments;
}

// The node lock could not be taken: said on the console and in the system
// log, exit code 1.
int RefuseUnlocked(const std::string& why)
{
    AppendSystemLogLine(std::string("Could not write the node lock file ") + kNodeLockFile + why);
    NoteVisitEnd("refused: the node lock could not be taken");
    Local() << "Error:  Could not take the node lock " << kNodeLockFile << why << "\n";
    return 1;
}

// Callers on several nodes play at once: each step takes the turn lock
// instead of the run holding the node lock.
int RunShared(RunMode mode)
{
    int otherNode = 0;
    switch (StartSharedGame(TheDoorInfo().callerName, NodeNumber(), mode == RunMode::Visit, otherNode)) {
    case SharedStart::SamePlayer:
        Local() << "Error:  " << TheDoorInfo().callerName << " is already playing on node " << otherNode << ".\n";
        return RefuseSamePlayer(otherNode);
    case SharedStart::NotAFile: {
        const std::string line = RefusalLine(kTurnLockFile, FileError::NotRegular, 0);
        AppendSystemLogLine(line);
        Local() << "Error:  " << line << "\n";
        return 1;
    }
    case SharedStart::Failed:
        // As without the lock: nothing was left behind, the next run tries
        // afresh.
        AppendSystemLogLine(std::string("Could not take the turn lock ") + kTurnLockFile + ".");
        NoteVisitEnd("refused: the turn lock could not be taken");
        Local() << "Error:  Could not take the turn lock " << kTurnLockFile << ".\n";
        return 1;
    case SharedStart::Started:
        // The market grows while the galaxy is in the files between steps;
        // it catches up at the next galaxy entry instead.
        SetMarketIdleHook(nullptr);
        // The animations play until a key comes, inside the step: the turn
        // lock would be held while the caller thinks.
        Terminal().specialEffects = false;
        SetIdleRoutine([] { RunSysopIdle(); }, SysopIdleDueMs);
        break;
    }
    int code = Dispatch(mode);
    EndSharedGame();
    EndVisitLog();
    return code;
}

} // namespace

int RunProgram(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (AsksForUsage(arguments))
        return PrintText(UsageForHere());
    if (AsksForResources(arguments))
        return PrintText(SettingsDocument());
    arguments = ArgumentsWithDropFile(std::move(arguments));
    SetCommandLine(arguments);
    LoadHostLocale();
    CaptureStartTime();
    StartUp();

    if (ConsoleHasScreen())
        Caller() << ".\n";
    if (NodesShared())
        return RunShared(ChooseRunMode(arguments));
    switch (TheNodeLock().Acquire(TheDoorInfo().callerName, ThousandsSeparator())) {
    case NodeLock::Result::InUse:
        Local() << "Error:  Game in use on another node.\n";
        return RefuseInUse();
    case NodeLock::Result::Failed:
        // Without the lock nothing keeps a second node out: playing on
        // could have two nodes write the same files. Nothing was left
        // behind, so the next run tries afresh.
        return RefuseUnlocked(", disk full?");
    case NodeLock::Result::NotAFile: return RefuseUnlocked(": it is not a regular file.");
    case NodeLock::Result::Acquired:
        // A refused run saves nothing: no handler is installed for it.
        AddExitHandler(ReleaseNodeLock);
        // The lock's refresh is due every few minutes and may come up to a
        // minute late (the clock's refresh wakes the reader at least that
        // often): a lock goes stale only after an hour.
        SetIdleRoutine(
            [] {
                RunSysopIdle();
                TheNodeLock().RefreshIfDue();
            },
            SysopIdleDueMs);
        break;
    }
    int code = Dispatch(ChooseRunMode(arguments));
    ReleaseNodeLock();
    EndVisitLog();
    return code;
}

} // namespace qel
