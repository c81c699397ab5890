#pragma once
// The daily copies of the data files under "Backup", the sysop's way back
// when the data files are damaged.
#include <array>
#include <string>

namespace qel {

inline constexpr const char* kBackupDirectory = "Backup";

// The data files that are copied, in the order they are copied.
inline constexpr std::array<const char*, 11> kBackedUpFiles = {
    "Data/System.II",  "Data/Empire.II",  "Data/Galaxy.II",  "Data/Player.II",
    "Data/Pirate.II",  "Data/Battles.II", "Data/Trading.II", "Data/CovertOp.II",
    "Data/Message.II", "Data/Report.II",  "Data/Event.II",
};

// Copies `source` to `destination`. A source that cannot be opened is
// skipped (false, nothing logged). The copy is made beside the destination
// and only takes its place when every block was written, so a failed copy
// never destroys the previous backup; failures are logged.
bool BackupFile(const std::string& source, const std::string& destination);

// Creates "Backup" and copies every file of kBackedUpFiles there, as the
// files stand on disk.
void BackUpDataFiles();

} // namespace qel
