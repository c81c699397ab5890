#pragma once
// Plain text files in the stream family: a writer that is an output stream
// (colours become ANSI sequences unless switched off, line ends CR LF), a
// reader that is an input stream (so lines and numbers read as typed), and
// the showing of text files and screens on the caller stream.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/input_stream.h"
#include "terminal/output_stream.h"

namespace qel {

class TextFileWriter final : public OutputStream {
public:
    static constexpr std::size_t kBufferSize = 512;

    TextFileWriter() : OutputStream(0) {}
    ~TextFileWriter() override { Close(); }

    // `append` adds to an existing file; otherwise the file is created or
    // emptied. Failures are reported as file errors.
    [[nodiscard]] bool Open(const std::string& path, bool append);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    // A write failed at some point (not reported).
    bool Failed() const { return failed_; }

    void PutDevice(char c) override;
    void WriteDevice(std::string_view bytes) override;

private:
    void FlushBuffer();

    std::FILE* file_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
};

class TextFileReader final : public InputStream {
public:
    static constexpr std::size_t kBufferSize = 512;

    TextFileReader() = default;
    explicit TextFileReader(const std::string& path) { (void)Open(path); }
    ~TextFileReader() override { Close(); }
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Found whatever the case of the path. A missing file leaves the reader
    // failed without a report.
    [[nodiscard]] bool Open(const std::string& path);
    void Close();
    // Open, and neither an error nor the end seen.
    bool Good() const { return file_ != nullptr && !atEnd_ && !failed_; }
    bool AtEnd() const { return atEnd_; }

    void Echo(char) override {}
    bool KeyWaiting() override;
    // The next byte; a CR before an LF is dropped. 0 at the end or after an
    // error.
    int GetKey() override;
    // The next byte as it is in the file, or -1 at the end.
    int NextByte();

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::size_t total_ = 0;  // bytes read so far, at most kTextFileLimit
    char buffer_[kBufferSize];
    std::size_t size_ = 0;
    std::size_t next_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

// Hands "message with %s" (every %s replaced by the file name) to the error
// sink that the program routes to the system log.
void ReportFileError(std::string_view message, std::string_view fileName);

// Writes text with the colour codes of text screens: "^\" and two upper-case
// hex digits (background, foreground) set the caller stream's colour.
void WriteColorCoded(OutputStream& out, std::string_view text);
// The colour of the code "^\" and two upper-case hexadecimal digits
// (background, foreground) at `i` of `text`; nothing when there is none.
std::optional<ColorPair> ColorCodeAt(std::string_view text, std::size_t i);

// Shows a text file on the caller stream; a space from the caller stops it
// with "Aborted". False when the file cannot be opened.
bool ShowTextFile(const std::string& path);

// The flavour directory, searched for screens before anything else ("" for
// none: the current directory).
void SetFlavourDirectory(std::string directory);
const std::string& FlavourDirectory();

enum class Wrapping { Off, Keep };
// Shows the screen `name` (.ANS for a caller with colour and the IBM set,
// else .MSG, else .TXT) from the flavour directory or else from
// `directory`. True when something was shown.
bool ShowScreen(std::string_view name, std::string_view directory = "Screens/",
                Wrapping wrapping = Wrapping::Off);

} // namespace qel
