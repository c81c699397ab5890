/*
 * Holds the words of the command-line help and lays them out. Three tables list run modes, exit
 * statuses and game files; UsageText sets each through Entries, Entry and Wrapped and joins them
 * with fixed blocks of text, ending with a crontab line made for the given directory and program.
 * The tables are also handed out as spans, so a change to an entry reaches every user of the
 * lists. Nothing here prints or reads a file; the functions return text or answer questions about
 * the arguments.
 */
#include "frame/usage.h"

#include "config/text.h"
#include "platform/program_path.h"

namespace qel {

namespace {

// Entries are printed in the order they stand here. A term of up to 20 characters shares its line
// with the meaning, as "CreateINSTRUCTIONS" with 18 does; a longer one gets a line to itself.
constexpr UsageLine kRunModes[] = {
    {"(none)", "a caller's visit"},
    {"Reset", "first-time set-up, then the sysop menu to reset the game"},
    {"Sysop, Edit", "the sysop menu"},
    {"Userlist", "append the players' names to Text/Userlist.TXT"},
    {"Maintenance", "run the hourly and daily maintenance now (from cron)"},
    {"Export DIR", "write DIR/index.html, news.html, news.xml, scores.json"},
    {"HELP", "show the callers' help index"},
    {"CreateINSTRUCTIONS", "write Text/Player.ANS and .TXT from Text/Player.MSG"},
    {"/?", "as the first argument: the list of the options"},
    {"--help, -h", "the whole usage, on standard output"},
    {"--resources", "every setting with its default and meaning"},
};

// Neighbouring literals join into one string with nothing between them, so the space at the end of
// a piece is what keeps two words apart. Line breaks come from Wrapped and do not belong in the
// text.
constexpr UsageLine kExitStatuses[] = {
    {"0", "normal end (also --help, /?, HELP, CreateINSTRUCTIONS, the sysop's terminate key, and SIGTERM from "
          "the board)"},
    {"1", "game not reset, caller locked out, time used up, carrier lost or the caller hung up (also SIGHUP "
          "while waiting for a key), the interrupt key or SIGINT, serial port failed, no drop file or one that "
          "cannot serve the visit, a local visit without a console, web pages not written, no Text/Player.MSG "
          "for CreateINSTRUCTIONS, a node lock or a shared game's turn lock that cannot be written (or is no regular "
          "file, or whose counter cannot be read), a reset while "
          "callers play a shared game, out of memory or an internal fault"},
    {"2", "game in use on another node (in a shared game: the same player already on another node), "
          "inactivity time-out, line dropped while sending (also a line that takes nothing for Line.SendTimeOut "
          "seconds, and SIGHUP while a write to the caller is held up)"},
    {"5", "data files written by a newer version of QEL"},
};

// Terms here may be longer than the column: "RESOURCE.DAT, RESOURCE.DEF" has 26 characters, so its
// meaning starts on the next line.
constexpr UsageLine kGameFiles[] = {
    {"DOORFILE.VX", "the door drop file, when the board names no other"},
    {"RESOURCE.DAT, RESOURCE.DEF", "the settings (and RESOURCE.<ext> for -N<ext>)"},
    {"InUse.VX", "the node lock, held while a run lasts (not in a shared game)"},
    {"Nodes/", "in a shared game: the turn lock Turn.LCK (its counter, then the process id of its last holder) "
                "and one <pid>.ON per running program"},
    {"SYSOP.LOG", "the system log: errors, and who played (visits, maintenance passes, exports)"},
    {"Data/*.II", "the game: system, galaxy, empire, pirate and player records and the stream files"},
    {"Data/*.IX", "an index of each stream file's records by the empires they wait for, made again whenever "
                  "it does not match its stream (no backup needed)"},
    {"Backup/", "the copies daily maintenance makes of Data/"},
    {"NEWS/NEWS0.MSG", "today's news; NEWS1.MSG to NEWS9.MSG the days before"},
    {"Text/Topics.HLP", "the help texts (a reset copies the default ones when there are none)"},
    {"Text/Lockout.LST", "callers who may not play, one name a line"},
    {"Text/Userlist.TXT", "the players' names, appended by qel Userlist"},
    {"Text/Player.MSG", "the instructions, which qel CreateINSTRUCTIONS writes as Text/Player.ANS and Text/Player.TXT"},
    {"QELScore.ANS, QELScore.TXT", "the score table with and without colours, written after every visit "
                                   "(Scores.File.ANSI, Scores.File.Text)"},
    {"Screens/, flavors/", "the sysop's screens and flavours"},
};

constexpr std::size_t kTermColumn = 2;
// Columns count from 0, so a meaning has 79 - 23 = 56 characters on each line.
constexpr std::size_t kMeaningColumn = 23;
constexpr std::size_t kLineWidth = 79;

// `meaning` word by word after `lead`, wrapped at the line width with the
// following lines indented to `indent`.
std::string Wrapped(std::string lead, std::string_view meaning, std::size_t indent)
{
    // The lead is taken as it comes and may hold the term or only spaces; its length counts
    // towards the width of the first line. An empty meaning gives the lead and a line end.
    std::string text;
    std::string line = std::move(lead);
    bool bare = true;  // no word on the line yet
    for (std::size_t at = 0; at < meaning.size();) {
        std::size_t end = meaning.find(' ', at);
        end = end == std::string_view::npos ? meaning.size() : end;
        const std::string_view word = meaning.substr(at, end - at);
        // The added 1 is the space before the word. On a line of 70 characters a word of 8 still
        // fits (79), one of 9 goes to the next line. A word is never split: on a bare line it is
        // placed whatever its length, since a break there would only leave an empty line above it.
        if (!bare && line.size() + 1 + word.size() > kLineWidth) {
            text += line + "\n";
            line = std::string(indent, ' ');
            bare = true;
        }
        if (!bare)
            line += ' ';
        line += word;
        bare = false;
        // Steps over the space. After the last word `end` is the size of the text, so `at` passes
        // it and the loop ends.
        at = end + 1;
    }
    return text + line + "\n";
}

// A term and its meaning as two columns; a term too long for its column
// has the meaning on the line below.
std::string Entry(const UsageLine& entry, std::size_t meaningColumn)
{
    const std::string term = std::string(kTermColumn, ' ') + std::string(entry.term);
    // The 1 keeps at least one space between the columns. With column 23 a term of 20 characters
    // makes 2 + 20 + 1 = 23 and fits; one of 21 makes 24 and does not.
    if (term.size() + 1 > meaningColumn)
        return term + "\n" + Wrapped(std::string(meaningColumn, ' '), entry.meaning, meaningColumn);
    return Wrapped(term + std::string(meaningColumn - term.size(), ' '), entry.meaning, meaningColumn);
}

std::string Entries(std::span<const UsageLine> entries, std::size_t meaningColumn)
{
    std::string text;
    for (const UsageLine& entry : entries)
        text += Entry(entry, meaningColumn);
    return text;
}

// QEL_SHARE_DIR, where `make install` puts the default texts, is given by
// the build.
constexpr std::string_view kUsageStart =
    "Usage: qel [KEYWORD] [DROP-FILE] [SWITCH...]\n"
    "\n"
    "QEL is a multi-player, turn-based space-empire strategy door for bulletin-\n"
    "board systems. The game directory is the current directory: start qel there.\n"
    "\n"
    "One run does one thing, chosen by a keyword (any case, any position):\n";

// The fixed blocks do not pass through Wrapped, so their lines are broken by hand. This one
// follows the run modes directly and ends with the heading of the exit statuses, which UsageText
// puts right after it.
constexpr std::string_view kUsageMiddle =
    "When several are given, the first of Reset, Sysop/Edit, Userlist,\n"
    "Maintenance, Export wins. Export without DIR writes into the directory the\n"
    "resource Web.Directory names.\n"
    "\n"
    "Drop file: an argument that is a path whose file name (any case) is\n"
    "DOOR32.SYS, DOOR.SYS, DORINFO<n>.DEF, CHAIN.TXT or DOORFILE.VX is this visit's\n"
    "drop file, read as that kind, instead of DOORFILE.VX in the game directory:\n"
    "  qel /sbbs/node1/DOOR32.SYS\n"
    "\n"
    "Switches set a resource for this run, ahead of every resource file:\n"
    "  -Name, /Name         sets Name to yes\n"
    "  -Name=no, -NOName    sets Name to no\n"
    "  -Stdio               the caller is on standard input and output\n"
    "  -Raw                 no telnet handling on the caller's socket (rlogin, SSH)\n"
    "  -UTF8                the caller's terminal gets UTF-8 instead of CP437\n"
    "  -H<n>                the caller's telnet socket is descriptor n\n"
    "  -Local               a local visit, whatever the drop file says\n"
    "  -N<ext>              read RESOURCE.<ext> before the other resource files\n"
    "Numbers and texts go in RESOURCE.DAT or RESOURCE.DEF, for example:\n"
    "  Door.Alias yes                 the caller's alias from the drop file\n"
    "  Web.Directory \"/var/www/qel\"   the web pages follow the game there\n"
    "  Serial.Device \"/dev/ttyUSB0\"   the caller's serial line\n"
    "  Log.Visits no                  SYSOP.LOG holds errors only\n"
    "\n"
    "Exit codes:\n";

// The list before it ends with one line end, so the leading one here makes the blank line.
constexpr std::string_view kUsageFiles = "\nFiles in the game directory:\n";

// QEL_SHARE_DIR has to be a string literal, because it is joined to its neighbours at compile
// time. The block ends with the sentence that introduces the crontab line.
constexpr std::string_view kUsageCron =
    "A reset copies the default help texts from " QEL_SHARE_DIR "\n"
    "when the game directory has none.\n"
    "\n"
    "Maintenance from cron, every hour, for the game in this directory (cron's\n"
    "PATH does not find qel, so the line names the program by its full path):\n";

constexpr std::string_view kUsageEnd = "\n"
                                       "More in the manual: man 6 qel\n";

// A path as one shell word: quoted when it holds anything but the
// characters paths are usually made of.
std::string ShellWord(std::string_view path)
{
    // An empty path counts as not plain and becomes '', since without quotes it would vanish from
    // the command line.
    bool plain = !path.empty();
    for (char c : path)
        plain = plain && (IsLetterOrDigit(static_cast<unsigned char>(c)) || std::string_view("/._-+,").find(c) != std::string_view::npos);
    if (plain)
        return std::string(path);
    // Within single quotes the shell takes every character as it is except the quote itself. That
    // one closes the quoting, is written with a backslash and opens it again: /games/it's becomes
    // '/games/it'\''s'.
    std::string word = "'";
    for (char c : path)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

} // namespace

bool AsksForUsage(const std::vector<std::string>& arguments)
{
    // The whole argument is compared and case counts, so -H5, which names a socket, is not taken
    // for -h.
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-h")
            return true;
    return false;
}

bool AsksForResources(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (argument == "--resources")
            return true;
    return false;
}

std::string CronLine(std::string_view directory, std::string_view program)
{
    // Runs at minute 0 of every hour. The && keeps maintenance from starting in another directory
    // when the cd fails, and the redirection discards both output streams, so cron has nothing to
    // mail. For /games/qel and /usr/bin/qel the command reads: cd /games/qel && /usr/bin/qel
    // Maintenance.
    return "0 * * * *  cd " + ShellWord(directory) + " && " + ShellWord(program) + " Maintenance >/dev/null 2>&1";
}

std::string UsageText(std::string_view directory, std::string_view program)
{
    // Exit statuses use column 5 because their terms are single digits: "  0" is filled up with
    // two spaces before its meaning. The crontab line is added unwrapped, as a crontab entry must
    // stay on one line.
    return std::string(kUsageStart) + Entries(kRunModes, kMeaningColumn) + std::string(kUsageMiddle) +
           Entries(kExitStatuses, 5) + std::string(kUsageFiles) + Entries(kGameFiles, kMeaningColumn) +
           std::string(kUsageCron) + "  " + CronLine(directory, program) + "\n" + std::string(kUsageEnd);
}

// The spans point into constant tables that last as long as the program, so callers may keep them.
std::span<const UsageLine> RunModeLines() { return kRunModes; }
std::span<const UsageLine> ExitStatusLines() { return kExitStatuses; }
std::span<const UsageLine> GameFileLines() { return kGameFiles; }

std::string RunningProgram()
{
    const std::string path = ProgramPath();
    // An empty path would give a crontab line whose command is ''.
    return path.empty() ? QEL_INSTALLED_BINARY : path;
}

} // namespace qel
