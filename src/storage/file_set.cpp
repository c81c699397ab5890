#include "storage/file_set.h"

#include <algorithm>
#include <set>

#include "platform/durable_file.h"
#include "platform/files.h"
#include "storage/storage_log.h"

namespace qel {

namespace {

// The marker lists the files of the commit, one a line, and ends with this
// line, so that a marker is only taken as whole when it says so.
constexpr std::string_view kMarkerEnd = "end";
// A marker names a handful of files.
constexpr std::size_t kMarkerLimit = 64 * 1024;

// Failures are reported under the name of the file being replaced.
bool WriteNewVersion(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    DurableFile file;
    if (!file.Open(NewVersionName(path), OpenMode::FreshTemporary)) {
        StorageLog::OpenFailed(StorageLog::Family::Record, path, file.LastError());
        return false;
    }
    if (file.Write(bytes.data(), bytes.size()) != bytes.size()) {
        StorageLog::DiskFull(StorageLog::Family::Record, path);
        return false;
    }
    return file.Sync();
}

std::string DirectoryOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool SyncDirectoriesOf(const std::vector<FileImage>& images)
{
    std::set<std::string> synced;
    bool allSynced = true;
    for (const FileImage& image : images) {
        if (synced.insert(DirectoryOf(image.path)).second)
            allSynced = SyncDirectoryOf(image.path) && allSynced;
    }
    return allSynced;
}

std::vector<std::uint8_t> MarkerBytes(const std::vector<FileImage>& images)
{
    std::string text;
    for (const FileImage& image : images)
        text += image.path + "\n";
    text += std::string(kMarkerEnd) + "\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The files a whole marker lists; empty for a missing or partial marker.
std::vector<std::string> ReadMarker(const std::string& markerPath)
{
    std::string text;
    if (ReadWholeFile(markerPath, text, kMarkerLimit) != FileError::None)
        return {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return {};
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty() || lines.back() != kMarkerEnd)
        return {};
    lines.pop_back();
    return lines;
}

void RemoveNewVersions(const std::vector<FileImage>& images)
{
    for (const FileImage& image : images)
        (void)RemoveIfPresent(NewVersionName(image.path));
}

} // namespace

std::string NewVersionName(std::string_view path) { return std::string(path) + ".new"; }

bool CommitFileSet(const std::string& markerPath, const std::vector<FileImage>& images)
{
    // A marker still standing belongs to a commit that is not finished; its
    // new versions must be in place before fresh ones are written, or a
    // crash now would take half-written files for committed ones.
    if (FileExists(markerPath)) {
        std::vector<std::string> paths;
        for (const FileImage& image : images)
            paths.push_back(image.path);
        RecoverFileSet(markerPath, paths);
        if (FileExists(markerPath))
            return false;
    }
    for (const FileImage& image : images) {
        if (!WriteNewVersion(image.path, image.bytes)) {
            RemoveNewVersions(images);
            return false;
        }
    }
    const std::string markerNew = NewVersionName(markerPath);
    if (!SyncDirectoriesOf(images) || !WriteNewVersion(markerPath, MarkerBytes(images)) ||
        !AtomicRename(markerNew, markerPath)) {
        (void)RemoveIfPresent(markerNew);
        RemoveNewVersions(images);
        return false;
    }
    // Committed: from here a crash is finished by RecoverFileSet. A rename
    // that fails now is left for it too.
    bool renamed = true;
    for (const FileImage& image : images)
        renamed = RenameFile(NewVersionName(image.path), image.path) && renamed;
    if (!renamed || !SyncDirectoriesOf(images))
        return true;
    (void)RemoveIfPresent(markerPath);
    (void)SyncDirectoryOf(markerPath);
    return true;
}

void RecoverFileSet(const std::string& markerPath, const std::vector<std::string>& paths)
{
    std::vector<std::string> committed = ReadMarker(markerPath);
    for (const std::string& path : committed) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            continue;
        if (FileExists(NewVersionName(path)))
            (void)RenameFile(NewVersionName(path), path);
    }
    if (!committed.empty())
        (void)SyncDirectoryOf(markerPath);
    bool leftovers = FileExists(markerPath) || FileExists(NewVersionName(markerPath));
    for (const std::string& path : paths)
        leftovers = leftovers || FileExists(NewVersionName(path));
    if (!leftovers)
        return;
    (void)RemoveIfPresent(markerPath);
    (void)RemoveIfPresent(NewVersionName(markerPath));
    for (const std::string& path : paths)
        (void)RemoveIfPresent(NewVersionName(path));
    (void)SyncDirectoryOf(markerPath);
}

bool ReplaceFileDurably(const FileImage& image)
{
    const std::string fresh = NewVersionName(image.path);
    if (!WriteNewVersion(image.path, image.bytes)) {
        (void)RemoveIfPresent(fresh);
        return false;
    }
    if (!AtomicRename(fresh, image.path)) {
        (void)RemoveIfPresent(fresh);
        return false;
    }
    return true;
}

} // namespace qel
