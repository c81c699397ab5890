#pragma once
// The run mode a command line asks for.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

enum class RunMode { Visit, Reset, Sysop, Userlist, Maintenance };

// True when an argument that is not a switch equals the keyword, ignoring case.
bool HasKeyword(const std::vector<std::string>& arguments, std::string_view keyword);

// The first of Reset, Sysop/Edit, Userlist and Maintenance present decides.
RunMode ChooseRunMode(const std::vector<std::string>& arguments);

// "/?" counts only as the first argument.
bool AsksForOptionList(const std::vector<std::string>& arguments);

const char* RunModeName(RunMode mode);

} // namespace qel
