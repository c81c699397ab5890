#pragma once
// Test support: a caller playing on another node of a shared game, as the
// sysop's tools see one: a presence file in "Nodes", held under its lock
// while the object lives.
#include <sys/stat.h>

#include <string>

#include "platform/locked_file.h"
#include "storage/galaxy/presence.h"

namespace qel::test {

class OtherNode {
public:
    // The caller `user`, ruling `empire` (empty before joining), on node 2.
    bool Join(const std::string& user, const std::string& empire)
    {
        (void)::mkdir(kNodesDirectory, 0777);
        return file_.Install(kPath, PresenceText(2, user, empire), LockedFile::Mode::Replace) ==
               LockedFile::Put::Done;
    }
    void Leave() { file_.RemoveAndClose(kPath); }

private:
    static constexpr const char* kPath = "Nodes/99999.ON";
    LockedFile file_;
};

} // namespace qel::test
