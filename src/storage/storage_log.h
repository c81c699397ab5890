#pragma once
// The texts the file layers write to the system log through the error
// reporter (platform/error_sink.h), one function per situation, so that each
// text is spelled in exactly one place.
//
// The stream file's texts start with a blank; the record file's do not.
#include <string>
#include <string_view>

namespace qel::StorageLog {

// Which family of texts an open failure is reported in.
enum class Family { Stream, Record };

// Reports a failed open by its errno: a missing file or directory and an
// exhausted handle table have texts of their own; other errors are only
// recorded in the file's error.
void OpenFailed(Family family, std::string_view file, int error);

// Whether a write failed because the disk takes no more bytes: it is
// full, the quota is used up, or the file reached the file-size limit.
bool MeansDiskFull(int error);

// Short write: " Error writing to file ' <file>', disk full?" (stream) or
// "Error writing to file '<file>', disk full?" (record).
void DiskFull(Family family, std::string_view file);

// Stream records.
void NullObject(std::string_view file);
void NegativeSize(std::string_view file);
void HeaderCorrupted(std::string_view file);
void NoObjectForClass(std::string_view file, std::string_view className);
void RecordTooLarge(std::string_view file, std::string_view className);
void CouldNotReadBytes(std::string_view file);
void DataCheckFailed(std::string_view file);

// A sweep that could not commit: its output failed (the first) or its input
// could not be read to the end (the second). Either way the old file stays.
void RewriteFailed(std::string_view file);
void RewriteInputFailed(std::string_view file);

// An append found the last record cut short and dropped its bytes.
void PartialRecordDropped(std::string_view file);

} // namespace qel::StorageLog
