/*
 * Builds the list of players behind the empires in use and appends it to a text file; the text is
 * complete before the file is touched.
 */
#include "frame/user_list.h"

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/error_sink.h"
#include "platform/files.h"
#include "storage/galaxy/player.h"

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
    if (AppendToFile(kUserListFile, text) != FileError::None) {
        ReportProblem(std::string("Could not write ") + kUserListFile + ".");
        return 1;
    }
    return 0;
}

} // namespace qel
