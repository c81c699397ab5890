/*
 * Reads and writes text files through small buffers and shows screen files to the caller.
 * ShowScreen tries the flavour directory and then the given one; for each, ShowVariants picks
 * among the file types and ShowTextFile reads the file line by line, turning embedded colour codes
 * into colour changes on the caller's stream. Both the reader and the writer keep a failure flag
 * that stays set until the next Open.
 */
#include "terminal/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_sink.h"
#include "platform/files.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

std::string flavourDirectory;

// Capital letters only: a colour code with a lower-case digit is not taken as one and is shown as
// plain text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void ReportFileError(std::string_view message, std::string_view fileName)
{
    String text(message);
    std::size_t at = 0;
    while ((at = text.find("%s", at)) != String::npos) {
        text.replace(at, 2, fileName);
        // Skipping past the inserted name keeps a "%s" inside it from being replaced again, which
        // would never end. With the name "A%sB" put in at 6, the search goes on from 10.
        at += fileName.size();
    }
    ReportProblem(text);
}

bool TextFileWriter::Open(const std::string& path, bool append)
{
    Close();
    failed_ = false;
    const int fd = OpenRegularToWrite(path, append ? WriteMode::Append : WriteMode::Rewrite);
    // Saved at once, since the calls that follow may change errno.
    const int error = errno;
    file_ = fd >= 0 ? ::fdopen(fd, append ? "ab" : "wb") : nullptr;
    if (file_ != nullptr)
        return true;
    // Once fdopen succeeds, fclose closes the descriptor too; when it fails, the descriptor is
    // still ours to close.
    if (fd >= 0)
        ::close(fd);
    if (WriteOpenError(error) == FileError::NotRegular)
        return false;  // told already, as every refusal of a file written by name
    if (ClassifyErrno(error) == FileError::TooManyOpen)
        ReportFileError("Too many files open.  See manual.\n", path);
    else
        ReportFileError("File '%s' not openable for output.\n", path);
    return false;
}

void TextFileWriter::FlushBuffer()
{
    if (file_ != nullptr && !buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        failed_ = true;
    // Emptied even after a failed write: the bytes are not tried again, and failed_ is what
    // remains of the loss.
    buffer_.clear();
}

void TextFileWriter::Close()
{
    if (file_ == nullptr)
        return;
    FlushBuffer();
    // The C library may still hold bytes until here, so a full disk can show up only at the close.
    // The stream is gone even when this fails, hence the null pointer in either case.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
}

void TextFileWriter::PutDevice(char c)
{
    if (file_ == nullptr)
        return;
    buffer_ += c;
    if (buffer_.size() >= kBufferSize)
        FlushBuffer();
}

void TextFileWriter::WriteDevice(std::string_view bytes)
{
    for (char c : bytes)
        PutDevice(c);
}

// A file that cannot be found gives false without a report, which lets ShowVariants try one name
// after another quietly.
bool TextFileReader::Open(const std::string& path)
{
    Close();
    atEnd_ = false;
    failed_ = false;
    size_ = next_ = 0;
    total_ = 0;
    path_ = FindNoCase(path);
    // Only a regular file is read: a FIFO or a device at a screen's name
    // is never waited for.
    int fd = OpenRegularToRead(path_, Links::Follow);
    int error = errno;
    if (fd < 0 && error == EINVAL) {
        ReportProblem(RefusalLine(path_, FileError::NotRegular, kTextFileLimit));
        failed_ = true;
        return false;
    }
    file_ = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file_ != nullptr)
        return true;
    if (fd >= 0)
        ::close(fd);
    failed_ = true;
    if (ClassifyErrno(error) == FileError::TooManyOpen)
        ReportFileError("Too many files open.  Try raising the open-file limit (ulimit -n).\n", path);
    return false;
}

void TextFileReader::Close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

// Makes sure that at least one unread byte is in the buffer, reading from the file only when the
// buffer is used up. False means the end or a failure.
bool TextFileReader::Fill()
{
    if (next_ < size_)
        return true;
    if (file_ == nullptr || atEnd_ || failed_)
        return false;
    // A file that grows past the limit ends there; one of exactly the
    // limit is read whole.
    if (total_ >= kTextFileLimit) {
        // One more byte is tried for, to tell a file that ends exactly at the limit from a longer
        // one.
        if (std::fgetc(file_) == EOF && !std::ferror(file_)) {
            atEnd_ = true;
            return false;
        }
        ReportProblem(RefusalLine(path_, FileError::TooLarge, kTextFileLimit));
        failed_ = true;
        return false;
    }
    // The request never goes beyond what the limit leaves. A short read still delivers its bytes;
    // end or error is decided only when a read brings none.
    size_ = std::fread(buffer_, 1, std::min(kBufferSize, kTextFileLimit - total_), file_);
    total_ += size_;
    next_ = 0;
    if (size_ > 0)
        return true;
    if (std::ferror(file_))
        failed_ = true;
    else
        atEnd_ = true;
    return false;
}

int TextFileReader::NextByte()
{
    if (!Fill())
        return -1;
    // The cast keeps a byte of 255 apart from the -1 that marks the end.
    return static_cast<unsigned char>(buffer_[next_++]);
}

bool TextFileReader::KeyWaiting() { return Fill(); }

int TextFileReader::GetKey()
{
    int c = NextByte();
    // CR LF becomes a single LF, while a lone CR is passed on. Fill may load the next block here,
    // so a pair split between two blocks is joined as well.
    if (c == '\r' && Fill() && buffer_[next_] == '\n')
        c = NextByte();
    return c < 0 ? 0 : c;
}

// A code is four characters: "^\", the background digit and the foreground digit. "^\1E" gives
// foreground 14 on background 1; a background of 9 is masked to 1.
std::optional<ColorPair> ColorCodeAt(std::string_view text, std::size_t i)
{
    if (i + 3 >= text.size() || text[i] != '^' || text[i + 1] != '\\')
        return std::nullopt;
    const int background = HexDigit(text[i + 2]);
    const int foreground = HexDigit(text[i + 3]);
    if (background < 0 || foreground < 0)
        return std::nullopt;
    return ColorPair(foreground, background & 7);
}

// Text from start up to i is waiting to be written. For "Hi^\0CYou" the code is found at 2: "Hi"
// goes out, then colour 12 on 0, and start becomes 6. The loop ends there, as fewer than four
// characters are left, and "You" is written after it.
void WriteColorCoded(OutputStream& out, std::string_view text)
{
    std::size_t start = 0;
    std::size_t i = 0;
    while (i + 3 < text.size()) {
        if (const std::optional<ColorPair> color = ColorCodeAt(text, i)) {
            if (i > start)
                out << text.substr(start, i - start);
            out << *color;
            i += 4;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        out << text.substr(start);
}

// True means that the file was opened, even if the caller stopped it, so that no other variant is
// shown after an abort.
bool ShowTextFile(const std::string& path)
{
    TextFileReader reader;
    if (!reader.Open(path))
        return false;
    UserStream& out = Caller();
    std::string line;
    for (int c = reader.NextByte(); c >= 0; c = reader.NextByte()) {
        line += static_cast<char>(c);
        if (c != '\n')
            continue;
        // Any waiting key is used up here, but only a space aborts; the line just read is then not
        // shown.
        if (Keys().KeyWaiting() && Keys().GetKey() == ' ') {
            out << ColorPair(4) << "\nAborted\n" << ColorPair(7);
            return true;
        }
        WriteColorCoded(out, line);
        line.clear();
    }
    // The last line may have no line feed, so what is left is written here.
    WriteColorCoded(out, line);
    out << ColorPair(7);
    return true;
}

void SetFlavourDirectory(std::string directory) { flavourDirectory = std::move(directory); }
const std::string& FlavourDirectory() { return flavourDirectory; }

namespace {

bool ShowVariants(const std::string& base, Wrapping wrapping)
{
    UserStream& out = Caller();
    TerminalState& state = Terminal();
    int pageLength = state.pageLength;
    // Paging is off while the file is shown, and the old length is put back afterwards.
    state.pageLength = 0;
    bool shown = false;
    {
        RawMode raw(out, wrapping == Wrapping::Off ? true : out.Raw());
        PassthroughMode pass(out);
        // The .ANS variant needs both ANSI and IBM characters; other callers, or a missing .ANS,
        // fall through to .MSG and then .TXT.
        if (state.ansi && state.ibm)
            shown = ShowTextFile(base + ".ANS");
        if (!shown)
            shown = ShowTextFile(base + ".MSG");
        if (!shown)
            shown = ShowTextFile(base + ".TXT");
    }
    state.pageLength = pageLength;
    return shown;
}

std::string WithSlash(std::string directory)
{
    directory = NormalizePath(directory);
    // An empty path stays empty, since a slash alone would point at the root directory.
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    return directory;
}

} // namespace

bool ShowScreen(std::string_view name, std::string_view directory, Wrapping wrapping)
{
    const std::string places[] = {WithSlash(flavourDirectory), WithSlash(std::string(directory))};
    for (const std::string& place : places) {
        // A directory that is not there in any case holds none of the
        // variants: they are not looked for one by one.
        if (!place.empty() && !IsDirectory(FindNoCase(place)))
            continue;
        // The place counts before the file type: a .TXT in the flavour directory wins over an .ANS
        // in the other one.
        if (ShowVariants(place + std::string(name), wrapping))
            return true;
    }
    return false;
}

} // namespace qel
