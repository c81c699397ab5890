/*
 * Turns the words of a command line into one run mode and gives the names to show for it. Keyword
 * lookups skip switches and ignore case; ChooseRunMode tries its keywords in turn through
 * HasKeyword, and a line with none of them is an ordinary visit. Nothing here keeps state, so
 * calls may come in any order.
 */
#include "frame/run_mode.h"

#include "config/resource.h"
#include "config/text.h"

namespace qel {

bool HasKeyword(const std::vector<std::string>& arguments, std::string_view keyword)
{
    for (const std::string& argument : arguments) {
        if (IsSwitchArgument(argument))
            continue;
        if (EqualsIgnoreCase(argument, keyword))
            return true;
    }
    return false;
}

RunMode ChooseRunMode(const std::vector<std::string>& arguments)
{
    struct Choice {
        const char* keyword;
        RunMode mode;
    };
    // The order of this table decides, not that of the arguments: "Export Reset" gives Reset.
    static constexpr Choice kOrder[] = {
        {"Reset", RunMode::Reset},       {"Sysop", RunMode::Sysop},
        {"Edit", RunMode::Sysop},        {"Userlist", RunMode::Userlist},
        {"Maintenance", RunMode::Maintenance}, {"Export", RunMode::Export},
    };
    for (const Choice& choice : kOrder)
        if (HasKeyword(arguments, choice.keyword))
            return choice.mode;
    return RunMode::Visit;
}

bool AsksForOptionList(const std::vector<std::string>& arguments)
{
    return !arguments.empty() && arguments[0] == "/?";
}

std::string ExportDirectory(const std::vector<std::string>& arguments)
{
    // The bound keeps arguments[k + 1] in range, so an "Export" in last place is passed over. The
    // first one with a follower settles it: "Export -x Export out" gives an empty directory.
    for (std::size_t k = 0; k + 1 < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (!IsSwitchArgument(argument) && EqualsIgnoreCase(argument, "Export"))
            return arguments[k + 1].starts_with('-') ? "" : arguments[k + 1];
    }
    return "";
}

const char* RunModeName(RunMode mode)
{
    switch (mode) {
    case RunMode::Visit: return "visit";
    case RunMode::Reset: return "game reset";
    case RunMode::Sysop: return "sysop menu";
    case RunMode::Userlist: return "user list";
    case RunMode::Maintenance: return "maintenance";
    case RunMode::Export: return "web export";
    }
    return "visit";
}

const char* RunModeTitle(RunMode mode)
{
    switch (mode) {
    case RunMode::Visit: return "Visit";
    case RunMode::Reset: return "Game reset";
    case RunMode::Sysop: return "Sysop menu";
    case RunMode::Userlist: return "User list";
    case RunMode::Maintenance: return "Maintenance";
    case RunMode::Export: return "Web export";
    }
    return "Visit";
}

} // namespace qel
