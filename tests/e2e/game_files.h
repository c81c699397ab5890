#pragma once
// Looks at and prepares a game directory the real binary plays in, from
// the test's own process: copies of a prepared game, the checks that a game
// survived a crash, and the stored state those checks compare.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "empire/empire.h"
#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel::test {

// InUse.VX as a run on another node holds it: the file with `text`, under
// its advisory lock while this object lives.
class HeldNodeLock {
public:
    HeldNodeLock(const std::string& path, const std::string& text);
    ~HeldNodeLock();
    HeldNodeLock(const HeldNodeLock&) = delete;
    HeldNodeLock& operator=(const HeldNodeLock&) = delete;

private:
    int fd_ = -1;
};

// Replaces `to` with a copy of the game directory `from`.
void CopyGame(const std::string& from, const std::string& to);

// Changes the stored game: `edit` gets the galaxy record and the empires
// as the game loads them, and the game is saved as it saves itself.
::testing::AssertionResult EditGame(const std::string& directory,
                                    const std::function<void(GalaxyRecord&, EmpireTable&)>& edit);

// Moves the game's last hourly and daily maintenance `days` days back, so
// that the next run does the daily catch-up. Saved as the game saves
// itself, checks and all.
::testing::AssertionResult AgeGame(const std::string& directory, int days);

// What a run killed in the middle leaves to the sysop is a node lock that
// blocks every caller for an hour; the lock goes, and then the game must
// open with every record accepted: the user list is written (code 0) and
// neither the system log nor the news says that anything was tampered
// with, reset or could be corrupt. Every stored record unseals, and every
// stream file reads to its end without a problem.
::testing::AssertionResult GameSurvived(const std::string& directory);

// Whether a save of the galaxy or a rewrite of a stream was under way:
// new versions, a commit marker or a stream's ".$$$" file lie in "Data".
bool SaveUnderWay(const std::string& directory);

// The galaxy and empire records as stored, unsealed through the chain of
// checks that starts in the system record; nothing when a file is missing
// or short, or a record fails its check.
struct StoredGame {
    GalaxyRecord galaxy;
    std::array<Empire, 25> empires;
    // How far the empire in `slot` has played: its year counted in steps
    // plus the step it stands at.
    std::int64_t Progress(int slot) const;
};
std::optional<StoredGame> ReadStoredGame(const std::string& directory);

// The objects stored in the stream file `baseName` ("Data/Message"); the
// problems the stream reader reported on the way are added to `problems`.
int StoredObjects(const std::string& directory, const std::string& baseName, std::vector<std::string>& problems);

// The whole text of a news file, colour codes and carriage returns left
// out.
std::string PlainNews(const std::string& news);

// The stream files of a game.
inline const char* const kGameStreams[] = {"Data/Event", "Data/Report", "Data/Battles",
                                           "Data/CovertOp", "Data/Message", "Data/Trading"};

} // namespace qel::test
