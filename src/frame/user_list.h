#pragma once
// The "Userlist" run: the names of the players who own an empire, one a
// line in slot order, appended to "Text/Userlist.TXT".
#include <string>

namespace qel {

inline constexpr const char* kUserListFile = "Text/Userlist.TXT";

// The lines the list would get now, CR LF ended.
std::string UserListText();

// Appends the list and returns the exit code (0, or 1 when the file could
// not be written).
int WriteUserList();

} // namespace qel
