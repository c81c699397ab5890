#include "frame/usage.h"

#include "config/text.h"
#include "platform/program_path.h"

namespace qel {

namespace {

// QEL_SHARE_DIR, where `make install` puts the default texts, is given by
// the build.
constexpr std::string_view kUsage =
    "Usage: qel [KEYWORD] [DROP-FILE] [SWITCH...]\n"
    "\n"
    "QEL is a multi-player, turn-based space-empire strategy door for bulletin-\n"
    "board systems. The game directory is the current directory: start qel there.\n"
    "\n"
    "One run does one thing, chosen by a keyword (any case, any position):\n"
    "  (none)               a caller's visit\n"
    "  Reset                first-time set-up, then the sysop menu to reset the game\n"
    "  Sysop, Edit          the sysop menu\n"
    "  Userlist             append the players' names to Text/Userlist.TXT\n"
    "  Maintenance          run the hourly and daily maintenance now (from cron)\n"
    "  Export DIR           write the scores and the news as DIR/index.html and\n"
    "                       DIR/news.html (no DIR: the resource Web.Directory)\n"
    "  HELP                 show the callers' help index\n"
    "  CreateINSTRUCTIONS   write Text/Player.ANS and Text/Player.TXT\n"
    "  /?                   as the first argument: the help topic of the options\n"
    "  --help, -h           this text\n"
    "When several are given, the first of Reset, Sysop/Edit, Userlist,\n"
    "Maintenance, Export wins.\n"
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
    "  Web.Directory \"/var/www/qel\"   daily maintenance writes the web pages there\n"
    "  Serial.Device \"/dev/ttyUSB0\"   the caller's serial line\n"
    "\n"
    "Exit codes:\n"
    "  0  normal end\n"
    "  1  game not reset, caller locked out, time used up, carrier lost, serial\n"
    "     port failed, drop file missing or unusable, web pages not written,\n"
    "     out of memory\n"
    "  2  game in use on another node, inactivity time-out, line dropped\n"
    "  5  data files written by a newer version of QEL\n"
    "\n"
    "Files in the game directory: DOORFILE.VX (drop file), RESOURCE.DAT and\n"
    "RESOURCE.DEF (settings), InUse.VX (node lock), SYSOP.LOG (system log),\n"
    "Data/ (the game), Backup/ (daily copies), NEWS/ (daily news), Text/Topics.HLP\n"
    "(help texts), Screens/ and flavors/ (the sysop's screens).\n"
    "A reset copies the default help texts from " QEL_SHARE_DIR "\n"
    "when the game directory has none.\n"
    "\n"
    "Maintenance from cron, every hour (cron's PATH does not find qel, so the\n"
    "line names the program by its full path):\n";

constexpr std::string_view kUsageEnd = "\n"
                                       "More in the manual: man 6 qel\n";

// A path as one shell word: quoted when it holds anything but the
// characters paths are usually made of.
std::string ShellWord(std::string_view path)
{
    bool plain = !path.empty();
    for (char c : path)
        plain = plain && (IsLetterOrDigit(static_cast<unsigned char>(c)) || std::string_view("/._-+,").find(c) != std::string_view::npos);
    if (plain)
        return std::string(path);
    std::string word = "'";
    for (char c : path)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

} // namespace

bool AsksForUsage(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-h")
            return true;
    return false;
}

std::string CronLine(std::string_view directory, std::string_view program)
{
    return "0 * * * *  cd " + ShellWord(directory) + " && " + ShellWord(program) + " Maintenance >/dev/null 2>&1";
}

std::string UsageText(std::string_view directory, std::string_view program)
{
    return std::string(kUsage) + "  " + CronLine(directory, program) + "\n" + std::string(kUsageEnd);
}

std::string RunningProgram()
{
    const std::string path = ProgramPath();
    return path.empty() ? QEL_INSTALLED_BINARY : path;
}

} // namespace qel
