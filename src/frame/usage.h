#pragma once
// `qel --help` and `qel -h`: the whole command line on standard output,
// answered before anything else of a run happens, so it works in any
// directory and leaves nothing behind.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// One entry of the usage's lists: a keyword, an exit status or a file, and
// what it means. The lists are written here once; `--help` prints them,
// and the README, the manual and the help topic of the options are held
// to the same words by a test.
struct UsageLine {
    std::string_view term;
    std::string_view meaning;
};
std::span<const UsageLine> RunModeLines();
std::span<const UsageLine> ExitStatusLines();
std::span<const UsageLine> GameFileLines();

// True when any argument is exactly "--help" or "-h". They are looked for
// before the switches are read: otherwise "-h" would set a resource.
bool AsksForUsage(const std::vector<std::string>& arguments);
// True when any argument is exactly "--resources": the table of settings
// is printed, as for --help.
bool AsksForResources(const std::vector<std::string>& arguments);

// The usage text, line ends LF, with the crontab line for the game in
// `directory` naming `program`.
std::string UsageText(std::string_view directory, std::string_view program);
// The hourly crontab line that runs `program` (a full path) in the game
// directory `directory`, each quoted for the shell when it needs to be.
std::string CronLine(std::string_view directory, std::string_view program);
// The running program's full path (the installed one when the system does
// not tell).
std::string RunningProgram();

} // namespace qel
