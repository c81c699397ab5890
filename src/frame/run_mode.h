#pragma once
// The run mode a command line asks for.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

enum class RunMode { Visit, Reset, Sysop, Userlist, Maintenance, Export };

// True when an argument that is not a switch equals the keyword, ignoring case.
bool HasKeyword(const std::vector<std::string>& arguments, std::string_view keyword);

// The first of Reset, Sysop/Edit, Userlist, Maintenance and Export present
// decides.
RunMode ChooseRunMode(const std::vector<std::string>& arguments);

// "/?" counts only as the first argument.
bool AsksForOptionList(const std::vector<std::string>& arguments);

// The argument right after the keyword "Export", even when it starts with
// "/" (an absolute path); empty when there is none or it starts with "-".
std::string ExportDirectory(const std::vector<std::string>& arguments);

const char* RunModeName(RunMode mode);
// The same with a capital, for the status bar: "Maintenance", "Sysop menu".
const char* RunModeTitle(RunMode mode);

} // namespace qel
