/*
 * Builds the wording of storage problems and hands each finished text to ReportProblem. The
 * functions keep no state and return nothing to say whether a report got through, so callers
 * decide for themselves how to go on after a failure. MeansDiskFull stands apart: it reports
 * nothing and only sorts an errno value.
 */
#include "storage/storage_log.h"

#include <cerrno>

#include "platform/error_sink.h"
#include "platform/files.h"

namespace qel::StorageLog {

namespace {

// Appends both views by their length, so the file name needs no terminating zero. The marks come
// from the caller because the texts differ: some enclose the name in apostrophes, others open with
// a backquote.
std::string Quoted(std::string_view open, std::string_view file, std::string_view close)
{
    std::string text(open);
    text += file;
    text += close;
    return text;
}

// Gives only the open-failure texts their blank; the other stream texts carry it in their
// literals. A missing Data/Report.II reads " File 'Data/Report.II' not openable." for Stream and
// the same without the blank for Record.
std::string_view Lead(Family family) { return family == Family::Stream ? " " : ""; }

} // namespace

void OpenFailed(Family family, std::string_view file, int error)
{
    switch (ClassifyErrno(error)) {
    case FileError::NotFound:
        ReportProblem(Quoted(std::string(Lead(family)) + "File '", file, "' not openable."));
        break;
    case FileError::TooManyOpen:
        ReportProblem(std::string(Lead(family)) +
                      "Too many files open.  Try raising the open-file limit (ulimit -n).");
        break;
    default:
        break;
    }
}

// Compares raw errno values, so pass the one saved from the failed write; 0 or EIO gives false.
bool MeansDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

void DiskFull(Family family, std::string_view file)
{
    // The stream's text has a blank after the opening quote.
    if (family == Family::Stream)
        ReportProblem(Quoted(" Error writing to file ' ", file, "', disk full?"));
    else
        ReportProblem(Quoted("Error writing to file '", file, "', disk full?"));
}

void NullObject(std::string_view file)
{
    ReportProblem(Quoted(" Received null pointer in streamfile output to `", file, "'."));
}

void NegativeSize(std::string_view file)
{
    ReportProblem(Quoted(" File `", file, "' negative packet size, skipping record."));
}

void HeaderCorrupted(std::string_view file)
{
    ReportProblem(Quoted(" File `", file, "' header corrupted, skipping record."));
}

void NoObjectForClass(std::string_view file, std::string_view className)
{
    // Two quoted pieces are joined: the first ends in "couldn't match ", the second sets the class
    // name in braces.
    ReportProblem(Quoted(" Trying to read from file `", file, "', couldn't match ") +
                  Quoted("class header {", className, "}.  It may mean `out of memory', ") +
                  "but it's probably Orlin's fault.");
}

void RecordTooLarge(std::string_view file, std::string_view className)
{
    ReportProblem(Quoted(" File `", file, "' record too long for class {") + std::string(className) +
                  "}, skipping record.");
}

void CouldNotReadBytes(std::string_view file)
{
    ReportProblem(Quoted(" Trying to read from file `", file, "', couldn't read bytes."));
}

void DataCheckFailed(std::string_view file)
{
    ReportProblem(Quoted(" Data security check failed.  File `", file, "' could be corrupt."));
}

void RewriteFailed(std::string_view file) { ReportProblem(Quoted(" Error writing to ", file, ".")); }

void RewriteInputFailed(std::string_view file)
{
    ReportProblem(Quoted(" Error reading from ", file, "; the file was left as it was."));
}

void PartialRecordDropped(std::string_view file)
{
    ReportProblem(Quoted(" File `", file, "' ended in a record cut short; it was dropped before appending."));
}

} // namespace qel::StorageLog
