/*
 * Finds, opens, reads, writes and replaces files by path, turning errno into the few error kinds
 * callers tell apart. The openers pass their descriptor through one check that the file is
 * regular, made on the open descriptor, so the thing checked is the thing later used. Writers open
 * through CreateFreshFile or OpenRegularToWrite, hand the bytes to WriteAllBytes and close the
 * descriptor themselves. Errno carries the reason between these layers, so it is saved or set
 * again around calls that could change it. The write refusal sink is the one piece of state kept
 * between calls.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <memory>
#include <set>
#include <utility>
#include <unistd.h>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/error_sink.h"

namespace qel {

// ENOTDIR counts as not found because a path that runs through a plain file names nothing, just
// like a missing one.
FileError ClassifyErrno(int error)
{
    switch (error) {
    case 0: return FileError::None;
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EMFILE:
    case ENFILE: return FileError::TooManyOpen;
    default: return FileError::Other;
    }
}

std::string NormalizePath(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

bool FileExists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The entry of `dir` whose name equals `name` ignoring case, or "".
std::string MatchInDirectory(const std::string& dir, const std::string& name)
{
    // An empty `dir` stands for the first part of a relative path, which is looked up in the
    // current directory.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        // When several entries differ only in case, the first one the directory hands out wins,
        // and that order is not sorted.
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The leading slash is lost too, which is
// why FindNoCase notes it beforehand.
std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

} // namespace

std::string FindNoCase(std::string_view rawPath)
{
    std::string path = NormalizePath(rawPath);
    if (path.empty() || FileExists(path))
        return path;
    bool absolute = path[0] == '/';
    std::string built = absolute ? "/" : "";
    // Builds the real path one part at a time. With data/map.txt on disk, "DATA\Map.TXT" takes
    // `built` from "" to "data" to "data/map.txt". Each part is searched for in the directory
    // already found, so the parts must be taken from left to right.
    for (const std::string& part : SplitComponents(path)) {
        std::string candidate = built.empty() ? part : (built == "/" ? "/" + part : built + "/" + part);
        // An exact name is preferred at each level; the directory is scanned only when there is
        // none.
        if (!FileExists(candidate)) {
            std::string match = MatchInDirectory(built, part);
            if (match.empty())
                return path;
            candidate = built.empty() ? match : (built == "/" ? "/" + match : built + "/" + match);
        }
        built = candidate;
    }
    return built;
}

bool MakeDirectories(const std::string& rawPath)
{
    std::string path = NormalizePath(rawPath);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || IsDirectory(path))
        return true;
    auto slash = path.rfind('/');
    // Parents come first: "a/b/c" makes "a", then "a/b", then itself. A slash at position 0 has
    // only the root before it, so the recursion stops there.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
    // The second look covers a directory that another process made since the check above: mkdir
    // fails then, yet the directory is there.
    return ::mkdir(path.c_str(), 0777) == 0 || IsDirectory(path);
}

namespace {

// `fd` when it is open on a regular file; otherwise -1, the descriptor
// closed and errno `otherwise` (a failed open keeps its own errno).
int RegularOnly(int fd, int otherwise)
{
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        return fd;
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = otherwise;
    return -1;
}

} // namespace

int CreateFreshFile(const std::string& path)
{
    // A missing file is fine here. EISDIR and EPERM are what unlink gives for a directory; they
    // pass on to the open below, whose O_EXCL then fails with EEXIST, the error callers are
    // promised.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM)
        return -1;
    // O_EXCL makes the open fail if something took the name again after the unlink, so nothing
    // that already exists is opened.
    return RegularOnly(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666),
                       EEXIST);
}

int OpenRegularToRead(const std::string& path, Links links)
{
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer;
    // RegularOnly then turns it away.
    return RegularOnly(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow), EINVAL);
}

FileError ReadWholeFile(const std::string& path, std::string& out, std::size_t maxBytes)
{
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ClassifyErrno(errno);
    struct stat st{};
    FileError result = FileError::None;
    if (::fstat(fd, &st) != 0)
        result = ClassifyErrno(errno);
    else if (!S_ISREG(st.st_mode))
        result = FileError::NotRegular;
    else if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        result = FileError::TooLarge;
    // The size is looked at again while reading: the file may grow.
    char buffer[8192];
    // Ends at the end of the file or once `result` holds an error. The limit is tested before the
    // append, so `out` never grows past `maxBytes`.
    while (result == FileError::None) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal broke the read off before any byte came, so it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = ClassifyErrno(errno);
        else if (n == 0)
            break;
        else if (out.size() + static_cast<std::size_t>(n) > maxBytes)
            result = FileError::TooLarge;
        else
            out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A read that fails midway leaves no partial text behind.
    if (result != FileError::None)
        out.clear();
    return result;
}

std::string ReadRefusal(FileError error, std::size_t maxBytes)
{
    if (error == FileError::NotRegular)
        return "is not a regular file";
    if (error != FileError::TooLarge)
        return "";
    // The largest unit that divides evenly is used, so MiB must be tried before KiB: 4194304 gives
    // "4 MiB", 65536 gives "64 KiB" and 1000 stays "1000 bytes".
    if (maxBytes % (1024 * 1024) == 0)
        return "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    if (maxBytes % 1024 == 0)
        return "is larger than " + std::to_string(maxBytes / 1024) + " KiB";
    return "is larger than " + std::to_string(maxBytes) + " bytes";
}

std::string RefusalLine(const std::string& path, FileError error, std::size_t maxBytes)
{
    const std::string refusal = ReadRefusal(error, maxBytes);
    return refusal.empty() ? refusal : path + " " + refusal + ".";
}

FileError ReadSysopFile(const std::string& path, std::string& out, std::size_t maxBytes)
{
    FileError error = ReadWholeFile(path, out, maxBytes);
    if (std::string line = RefusalLine(path, error, maxBytes); !line.empty())
        ReportProblem(line);
    return error;
}

int OpenRegularByName(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    // A link at the name, or a FIFO that nobody reads, is no file to write.
    if (fd < 0 && (errno == ELOOP || errno == ENXIO))
        errno = EINVAL;
    return RegularOnly(fd, EINVAL);
}

int OpenRegularToWrite(const std::string& path, WriteMode mode)
{
    const int append = mode == WriteMode::Append ? O_APPEND : 0;
    const int fd = OpenRegularByName(path, O_WRONLY | O_CREAT | append);
    if (fd < 0 && errno == EINVAL) {
        // The refusal is told here, for every writer by name; the caller
        // still finds the reason in errno.
        ReportWriteRefusal(path);
        // The sink may have made calls that changed errno, and WriteOpenError needs EINVAL to
        // answer NotRegular.
        errno = EINVAL;
        return -1;
    }
    // Emptying waits until the descriptor is known to be a regular file, which is why the open
    // above does not ask for O_TRUNC.
    if (fd >= 0 && mode == WriteMode::Rewrite && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

FileError WriteOpenError(int error) { return error == EINVAL ? FileError::NotRegular : ClassifyErrno(error); }

namespace {

WriteRefusalSink& RefusalSink()
{
    static WriteRefusalSink sink;
    return sink;
}

} // namespace

void SetWriteRefusalSink(WriteRefusalSink sink) { RefusalSink() = std::move(sink); }

WriteRefusalSink OnceEachName(WriteRefusalSink sink)
{
    // Noted before the sink runs: a sink that writes the refused file
    // itself (the system log) is not called again for it.
    return [said = std::make_shared<std::set<std::string>>(), sink = std::move(sink)](const std::string& path,
                                                                                      const std::string& line) {
        // The insert succeeds only for a new name. The set is held by a shared pointer, so copies
        // of the returned function share one memory of the names told.
        if (said->insert(path).second && sink)
            sink(path, line);
    };
}

void ReportWriteRefusal(const std::string& path)
{
    if (RefusalSink())
        RefusalSink()(path, RefusalLine(path, FileError::NotRegular, 0));
}

FileError AppendToFile(const std::string& path, std::string_view data)
{
    int fd = OpenRegularToWrite(path, WriteMode::Append);
    if (fd < 0)
        return WriteOpenError(errno);
    bool ok = WriteAllBytes(fd, data);
    int error = errno;
    ::close(fd);
    // A failure that left errno at 0 is taken as EIO; otherwise ClassifyErrno would turn it into
    // None, which means success.
    return ok ? FileError::None : ClassifyErrno(error ? error : EIO);
}

FileError ReplaceFile(const std::string& path, std::string_view data)
{
    // The temporary file lies in the same directory because rename cannot move a file to another
    // file system.
    std::string temp = path + ".tmp";
    int fd = CreateFreshFile(temp);
    if (fd < 0)
        return ClassifyErrno(errno);
    // The flush must come before the rename, or a crash could leave the new name on a file whose
    // bytes never reached the disk.
    bool ok = WriteAllBytes(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        // When the write and flush went well it was the rename that failed, so errno is its own;
        // otherwise the error saved before the close stands.
        if (ok)
            error = errno;
        ::unlink(temp.c_str());
        return ClassifyErrno(error ? error : EIO);
    }
    return FileError::None;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

} // namespace qel
