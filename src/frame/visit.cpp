/*
 * Takes one caller through a visit, or turns the caller away. RunCallerVisit handles the options
 * that end a run, applies the drop file, adjusts terminal and console to a local or remote caller,
 * shows the title, runs the main menu, and writes score, news and web files afterwards. The two
 * Refuse functions open the line just far enough to give the reason, note it and return exit
 * status 2. Caller, Terminal and TheDoorInfo are shared by all of them, so the drop file has to be
 * applied before anything asks who or where the caller is.
 */
#include "frame/visit.h"

#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "terminal/output_colors.h"
#include "frame/main_menu.h"
#include "frame/run_mode.h"
#include "frame/status_hooks.h"
#include "terminal/status_bars.h"
#include "platform/exit_hooks.h"
#include "empire/research.h"
#include "messages/news_reader.h"
#include "screens/help.h"
#include "galaxy/score_files.h"
#include "galaxy/galaxy.h"
#include "sysop/web_export.h"
#include "terminal/caller.h"
#include "terminal/door_file.h"
#include "terminal/prompts.h"
#include "terminal/text_file.h"
#include "terminal/system_log_line.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

constexpr const char* kVersion = "0.993b";
constexpr const char* kReleaseDate = "Jul 13 1994";
constexpr const char* kReleaseTime = "21:31:42";
// Character codes of code page 437, as are the other numeric characters written below.
constexpr char kLeftGuillemet = static_cast<char>(174);
constexpr char kRightGuillemet = static_cast<char>(175);
constexpr const char* kInstructionText = "Text/Player.MSG";

void Centred(const std::string& text, int color)
{
    // Centres on the 70 columns of the title's rules: "By" gets 35 - 1 = 34 spaces. From 70
    // characters on the result is 0 or less and the text starts at the left edge.
    int spaces = 35 - static_cast<int>(text.size()) / 2;
    UserStream& out = Caller();
    out << ColorPair(color);
    if (spaces > 0)
        out.PutUntranslated(std::string(static_cast<std::size_t>(spaces), ' '));
    out << text << "\n";
}

void VersionLine(int b)
{
    UserStream& out = Caller();
    out << ColorPair(b) << kLeftGuillemet << ColorPair(b + 8) << kLeftGuillemet << ColorPair(14)
        << "QEL for Linux " << ColorPair(15) << kVersion << ColorPair(b + 8) << kRightGuillemet
        << ColorPair(b) << kRightGuillemet << ColorPair(7);
    out << "\nReleased on " << ColorPair(11) << kReleaseDate << ColorPair(3) << static_cast<char>(249)
        << kReleaseTime << ColorPair(7) << "\n";
}

void BuiltInTitle(int b)
{
    UserStream& out = Caller();
    out.Rule(70, ColorPair(b));
    Centred("Quelvane for Linux", 15);
    Centred("Tarnhollow", 14);
    Centred("By", 2);
    Centred("Orlin Vask", 10);
    Centred("Quelmoor", 2);
    Centred(std::string("Version ") + kVersion + ": released on " + kReleaseDate + static_cast<char>(250) +
                kReleaseTime,
            3);
    out.Rule(70, ColorPair(b));
}

// The header of the game log, written to the log file only.
void WriteLogHeader()
{
    // There may be no log, or none being captured at the moment; either way no header is due. The
    // caller's name comes from the drop file, which must have been applied by now.
    OutputStream* log = GameLog();
    if (log == nullptr || !Caller().Capturing())
        return;
    log->SetNoColor(true);
    *log << ColorPair(8) << "\n" << static_cast<char>(218) << std::string(77, kHorizontalLine) << "\n"
         << static_cast<char>(179) << ColorPair(15) << " Log File for '" << TheDoorInfo().callerName
         << "':  \n" << ColorPair(7);
}

// The instruction files: "Text/Player.MSG" captured once with colour and
// once as plain text.
void CreateInstructions()
{
    // Without the text there is nothing to capture: two empty files would
    // pass for instructions.
    if (TextFileReader text; !text.Open(kInstructionText)) {
        Local() << kInstructionText << " not found: no instruction files written.\n";
        AppendSystemLogLine(std::string(kInstructionText) + " not found: no instruction files written.");
        EndProgram(1);
    }
    Terminal().pageLength = 0;
    UserStream& out = Caller();
    out.SetLocalMirror(false);
    struct Target {
        const char* path;
        bool color;
    };
    // Each pass has a writer of its own. A target that cannot be opened is passed over and the
    // other one is still made.
    for (Target target : {Target{"Text/Player.ANS", true}, Target{"Text/Player.TXT", false}}) {
        TextFileWriter file;
        if (!file.Open(target.path, false))
            continue;
        file.SetNoColor(!target.color);
        out.SetCapture(&file);
        out.SetModemMirror(false);
        (void)ShowTextFile(kInstructionText);
        // The writer goes away at the end of this pass, so the stream must let go of it first.
        out.SetCapture(nullptr);
    }
    EndProgram(0);
}

// "/?", "HELP" and "CreateINSTRUCTIONS" each end the run when given.
void ApplyCommandLineOptions()
{
    const std::vector<std::string>& arguments = CommandLine();
    // The order decides when several are given: "/?" comes before HELP, and HELP before
    // CreateINSTRUCTIONS. Each branch relies on EndProgram not coming back.
    if (AsksForOptionList(arguments)) {
        (void)ShowHelp("QEL-command-line-options");
        Pause();
        EndProgram(0);
    }
    if (HasKeyword(arguments, "HELP")) {
        DrawStatusBars("Help", "", '?');
        ShowExtraHelp();
        Pause();
        EndProgram(0);
    }
    if (HasKeyword(arguments, "CreateINSTRUCTIONS")) {
        DrawStatusBars("Creating Instructions Files", "", '?');
        CreateInstructions();
    }
}

// The score table as an ANSI file and as a plain-text file.
void WriteScoreFilesAtEnd()
{
    // Only an opening that succeeded is matched by a close.
    if (OpenGalaxy() <= 0)
        return;
    (void)WriteScoreFiles();
    CloseGalaxy();
}

// The web pages follow the game: a visit that changed the galaxy writes
// them however it ends, while the node lock still keeps other nodes out.
void ExportIfGalaxyChanged()
{
    if (TakeGalaxyChange())
        ExportWebPagesIfSet();
}

void BlankLocalScreen()
{
    // For a local caller this screen is the one the game is played on, so it is left alone.
    if (!Resource(Setting::SystemBlankLocalScreen).AsBool() || !CallerIsRemote())
        return;
    Caller().SetLocalMirror(false);
    Local() << "Someone is playing QEL:II!\n";
}

} // namespace

void KeepRemoteVisitOffPlainConsole(UserStream& caller, ConsoleDevice& console, bool remote)
{
    // Without a screen of its own the console would get the remote caller's output mixed into its
    // plain text.
    if (remote && console.Screen() == nullptr)
        caller.SetLocalMirror(false);
}

void ShowTitle()
{
    UserStream& out = Caller();
    // Lasts until the function returns, so the title page and its key prompt stay out of the
    // captured log.
    CapturePause capture(out);
    out.ClearScreen();
    int b = Terminal().statusBackground;
    if (ShowScreen("Title"))
        VersionLine(b);
    else
        BuiltInTitle(b);
    Pause();
    Local().Write("\f");
}

int RunCallerVisit()
{
    // Registered before anything that can end the run early, so an exit from the menu or by a time
    // limit also brings the web pages up to date.
    AddExitHandler(ExportIfGalaxyChanged);
    (void)CompileResearchList();
    // Comes before the drop file is applied, so help and the instruction files can be had without
    // one.
    ApplyCommandLineOptions();
    OpenGameLog();
    ApplyDoorFile();
    CheckLocalConsole();
    // Needs the answer to whether the caller is remote, and so has to follow ApplyDoorFile; the
    // tests below depend on it too.
    KeepRemoteVisitOffPlainConsole(Caller(), Console(), CallerIsRemote());
    TerminalState& state = Terminal();
    // A local page is one line shorter, 24 becoming 23 for example. A remote caller on a port
    // loses the special effects at 1200 baud or less and keeps them at 2400; with port 0 the speed
    // is not looked at.
    if (!CallerIsRemote())
        --state.pageLength;
    else if (state.port != 0 && TheDoorInfo().baud <= 1200)
        state.specialEffects = false;
    // Stands ahead of the title, so a caller who is locked out does not get to see the game.
    CheckLockout();
    BlankLocalScreen();
    ShowTitle();
    ShowCallerOnStatusBars("QEL", '*');
    WriteLogHeader();
    LoadTranslationAndColors();
    RunMainMenu();
    WriteScoreFilesAtEnd();
    WriteDaysNewsFiles();
    // Follows the score files because those open and close the galaxy once more. The exit handler
    // makes the same call for visits that do not get this far.
    ExportIfGalaxyChanged();
    NoteVisitEnd("quit");
    return 0;
}

namespace {

// A run turned away before it starts still reaches the caller.
void OpenLineToRefuse()
{
    // A run that asks for help or the instruction files ends here with its own exit status, even
    // while the game is in use.
    ApplyCommandLineOptions();
    // The sysop run modes do without a drop file; a caller's visit needs it.
    if (TheDoorInfo().found || ChooseRunMode(CommandLine()) == RunMode::Visit)
        ApplyDoorFile();
}

} // namespace

int RefuseInUse()
{
    // The message can reach a remote caller only once the drop file has told how to; the same
    // holds for RefuseSamePlayer.
    OpenLineToRefuse();
    Caller() << "Sorry, it appears that another user is playing this game of QEL at this time.\n";
    NoteVisitEnd("refused: game in use on another node");
    return 2;
}

int RefuseSamePlayer(int node)
{
    OpenLineToRefuse();
    Caller() << "You are already playing on node " << node << ".\n";
    // The node number goes to the log as well as to the caller, which tells this refusal from the
    // one for a game in use.
    NoteVisitEnd("refused: already playing on node " + std::to_string(node));
    return 2;
}

} // namespace qel
