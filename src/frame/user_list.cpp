#include "frame/user_list.h"

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/error_sink.h"
#include "platform/files.h"
#include "storage/galaxy/player.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

std::string UserListText()
{
    // Opens are counted, so a galaxy that was already open stays open after the close below; a
    // failed open gets no close.
    bool opened = OpenGalaxy() > 0;
    std::string text;
    for (const Empire& empire : Empires()) {
        if (!empire.InUse())
            continue;
        Player owner(empire.playerNumber);
        text += owner.UserName();
        text += "\r\n";
        owner.SetNumber(-1);
    }
    // The list only looks at the game: nothing is written back.
    if (opened)
        CloseGalaxyUnsaved();
    return text;
}

int WriteUserList()
{
    std::string text = UserListText();
    (void)MakeDirectories("Text");
    UserStream& out = Caller();
    if (AppendToFile(kUserListFile, text) != FileError::None) {
        ReportProblem(std::string("Could not write ") + kUserListFile + ".");
        out << "Could not write " << kUserListFile << "; see SYSOP.LOG.\n";
        return 1;
    }
    // The list grows run by run; the sysop is told it was added to, not
    // written afresh.
    std::size_t names = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++names;
    out << "Appended " << static_cast<std::int64_t>(names) << (names == 1 ? " name" : " names") << " to "
        << kUserListFile << ".\n";
    return 0;
}

} // namespace qel
