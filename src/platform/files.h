#pragma once
// Byte files and directories as the game needs them: distinct error kinds,
// sysop files found whatever their case, directory creation.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qel {

// NotRegular: a FIFO, device or directory where a file was wanted;
// TooLarge: more bytes than the reader takes.
enum class FileError { None, NotFound, TooManyOpen, NotRegular, TooLarge, Other };

// The most a whole-file read takes of a drop file, and of a text, screen,
// resource, help or translation file.
inline constexpr std::size_t kDropFileLimit = 64 * 1024;
inline constexpr std::size_t kTextFileLimit = 4 * 1024 * 1024;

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

// A file written under a temporary name before it replaces another: what
// lies at `path` (a file left by an interrupted run, or a link, FIFO or
// device someone planted there) is removed, never followed or opened, and
// a new regular file is created in its place, read-write. The descriptor,
// or -1 with errno set (EEXIST when something that cannot be removed is
// there).
int CreateFreshFile(const std::string& path);

// Opens a regular file to read without ever waiting on a FIFO or device:
// the descriptor, or -1 with errno ENOENT (nothing there), EINVAL (no
// regular file), ELOOP (a link at the last name, when links are refused)
// or the open's own error.
enum class Links { Follow, Refuse };
int OpenRegularToRead(const std::string& path, Links links);

// Reads the whole file into `out`: only a regular file (a FIFO or device
// is never waited for or read) of at most `maxBytes`; a larger one is
// TooLarge and `out` stays empty.
FileError ReadWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// What a refused read says after the file's name: "is not a regular
// file", "is larger than 64 KiB"; empty for the other errors.
std::string ReadRefusal(FileError error, std::size_t maxBytes);
// The line that reports it: the name, the refusal and a full stop; empty
// when ReadRefusal is.
std::string RefusalLine(const std::string& path, FileError error, std::size_t maxBytes);

// ReadWholeFile for a file the sysop supplies: a refusal is reported
// (the name and the refusal) to the error sink.
FileError ReadSysopFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Opens a file written by name, creating it when missing, the same safe
// way for every writer: a link at the last name is never followed, a FIFO
// or device is never waited for, and only a regular file is written
// (Append: at its end; Rewrite: emptied once it is known to be one). The
// descriptor, or -1 with errno EINVAL (no regular file, a link, or a FIFO
// nobody reads; OpenRegularToWrite reports that refusal to the sink
// below) or the open's own error.
// OpenRegularByName is the same open with the caller's own flags (O_RDWR,
// O_CREAT, ...), for the data files.
int OpenRegularByName(const std::string& path, int flags);
enum class WriteMode { Append, Rewrite };
int OpenRegularToWrite(const std::string& path, WriteMode mode);

// What a failed OpenRegularToWrite's errno is: NotRegular for EINVAL.
FileError WriteOpenError(int error);

// Called when a file to be written is refused for being no regular file,
// with its name and the refusal line. The program installs one that tells
// the console and the system log, through OnceEachName so that each name
// is told once a run.
using WriteRefusalSink = std::function<void(const std::string& path, const std::string& line)>;
void SetWriteRefusalSink(WriteRefusalSink sink);
// `sink`, called only the first time each name is refused; the names told
// are held by the returned sink.
WriteRefusalSink OnceEachName(WriteRefusalSink sink);
// Hands a refusal of `path` to the sink.
void ReportWriteRefusal(const std::string& path);

// Appends `data` to the file, creating it when missing.
FileError AppendToFile(const std::string& path, std::string_view data);

// Replaces the file's contents: the bytes go to a temporary file beside it,
// which is flushed to disk and renamed over the old one.
FileError ReplaceFile(const std::string& path, std::string_view data);

bool RemoveFile(const std::string& path);

} // namespace qel
