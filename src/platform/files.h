#pragma once
// Byte files and directories as the game needs them: distinct error kinds,
// sysop files found whatever their case, directory creation.
#include <string>
#include <string_view>

namespace qel {

enum class FileError { None, NotFound, TooManyOpen, Other };

// Maps an errno value to the kinds the program tells apart.
FileError ClassifyErrno(int error);

// A path written with backslashes ("flavors\0\") in the "/" form.
std::string NormalizePath(std::string_view path);

// The path of an existing file or directory that matches `path` when each
// component is compared without regard to case; the exact path is tried
// first. When nothing matches, the normalised path itself is returned.
std::string FindNoCase(std::string_view path);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

// Creates the directory and any missing parents; true when it exists after.
bool MakeDirectories(const std::string& path);

// Reads the whole file into `out`.
FileError ReadWholeFile(const std::string& path, std::string& out);

// Appends `data` to the file, creating it when missing.
FileError AppendToFile(const std::string& path, std::string_view data);

// Replaces the file's contents: the bytes go to a temporary file beside it,
// which is flushed to disk and renamed over the old one.
FileError ReplaceFile(const std::string& path, std::string_view data);

bool RemoveFile(const std::string& path);

} // namespace qel
