#pragma once
// Replacing a set of files whose contents depend on each other (the galaxy's
// chained records) so that a crash at any instant leaves either every old
// file or every new one.
//
// Each new version is written beside its file as path + ".new" and flushed
// to the disk. Then a small commit marker is written (flushed, and renamed
// into place, so it exists whole or not at all): from that instant the new
// set counts. The new versions are renamed over the old files and the
// marker is removed. RecoverFileSet, run before the files are read, finishes
// a commit whose marker exists and throws away new versions without one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct FileImage {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// The name a new version is written under before it takes the file's place.
std::string NewVersionName(std::string_view path);

// False when a new version could not be written whole: nothing changed
// then, every old file is as it was.
[[nodiscard]] bool CommitFileSet(const std::string& markerPath, const std::vector<FileImage>& images);

// Completes or undoes an interrupted commit. `paths` names every file a
// commit under this marker may replace.
void RecoverFileSet(const std::string& markerPath, const std::vector<std::string>& paths);

// One file on its own: new version, flush, rename over the old one.
[[nodiscard]] bool ReplaceFileDurably(const FileImage& image);

} // namespace qel
