/*
 * Copies the data files one after another into the backup directory. BackUpDataFiles derives each
 * target name and calls BackupFile, which writes a partial file, syncs and closes it, and only
 * then renames it over the previous copy.
 */
#include "maintenance/data_backup.h"

#include <array>
#include <cstdint>

#include "platform/durable_file.h"
#include "platform/files.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

constexpr std::size_t kBlockSize = 1024;

void Log(std::string_view opening, const std::string& source)
{
    TheSystemLog() << opening << source << ".\n";
}

// Copies block by block; false after any block that was not read or
// written whole (each such block is logged).
bool CopyBlocks(DurableFile& from, DurableFile& to, const std::string& source)
{
    bool whole = true;
    std::array<std::uint8_t, kBlockSize> block{};
    for (;;) {
        const std::size_t got = from.Read(block.data(), block.size());
        // A short read means either the end of the file or an error, and only LastError tells the
        // two apart.
        if (got < block.size() && from.LastError() != 0) {
            Log("Error while backing up ", source);
            return false;
        }
        if (got > 0 && to.Write(block.data(), got) != got) {
            Log("Error while backing up ", source);
            whole = false;
        }
        // A short block is the last one. A source of exactly 2,048 bytes takes a third read, which
        // gets 0 bytes and writes nothing.
        if (got < block.size())
            return whole;
    }
}

std::string BackupName(const std::string& source)
{
    // "Data/Empire.II" becomes "Backup/Empire.II"; a name without a slash is used whole.
    const std::size_t slash = source.find_last_of('/');
    return std::string(kBackupDirectory) + "/" + (slash == std::string::npos ? source : source.substr(slash + 1));
}

} // namespace

bool BackupFile(const std::string& source, const std::string& destination)
{
    DurableFile from;
    if (!FileExists(source) || !from.Open(source, OpenMode::ReadCreate))
        return false;
    const std::string partial = destination + ".new";
    DurableFile to;
    if (!to.Open(partial, OpenMode::FreshTemporary)) {
        Log("Could not generate backup file for ", source);
        return false;
    }
    // The sync has to come before the rename, or a crash could leave the new name on data that
    // never reached the disk.
    const bool whole = CopyBlocks(from, to, source) && to.Sync();
    to.Close();
    if (!whole) {
        (void)RemoveIfPresent(partial);
        return false;
    }
    if (!AtomicRename(partial, destination)) {
        (void)RemoveIfPresent(partial);
        Log("Could not generate backup file for ", source);
        return false;
    }
    return true;
}

void BackUpDataFiles()
{
    (void)MakeDirectories(kBackupDirectory);
    // Results are ignored so that one file that fails does not keep the rest from being copied.
    for (const char* source : kBackedUpFiles)
        (void)BackupFile(source, BackupName(source));
}

} // namespace qel
