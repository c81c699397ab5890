#pragma once
// A stream file and its sweep. The live file is the base name plus ".II"; a
// sweep reads it object by object and writes what it keeps to the base name
// plus ".$$$", which replaces the live file when the sweep closes:
//
//     StreamFile sweep;
//     sweep.Open("Data/Report");
//     while (auto object = sweep.ReadNext()) {
//         ...act on it...
//         if (!object->IsObsolete())
//             sweep.Write(*object);
//     }
//     sweep.Close();
//
// The rewrite is all or nothing: the new file is flushed to the disk and
// renamed over the old one, so at every instant the ".II" name holds a
// complete stream. When the output could not be written or the input could
// not be read to its end, the old file stays exactly as it was.
//
// A sweep that writes back every object it read, unchanged and in order,
// changes nothing: the old file stays as it is (same file, not written, not
// flushed) and no ".$$$" is made. The ".$$$" is begun at the first change,
// with the unchanged records before it copied as they are stored; after it,
// an object written back unchanged is copied as its stored bytes too, and
// only a new or changed object is sealed afresh (a changed one whose class
// name is the record's keeps the record's sealed name field and its check).
// A rewrite leaves the stream's index (storage/stream_index.h) describing
// the new file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/data_file.h"
#include "storage/stored_object.h"
#include "storage/stream_index.h"
#include "storage/stream_record.h"

namespace qel {

class StreamFile {
public:
    StreamFile() = default;
    // Closes a sweep that is still open, as Close() does.
    ~StreamFile();
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    // Input on the ".II" file (created empty when missing); the output on a
    // fresh ".$$$" file follows at the first change. A side that fails to
    // open stays closed with its error set; the failure is reported.
    void Open(std::string_view baseName);
    // The next sound object of the input, or nothing at the end.
    std::shared_ptr<StoredObject> ReadNext();
    // Appends one record for the object to the output; the object itself is
    // not changed.
    void Write(const StoredObject& object);
    void Write(const StoredObject* object);
    // Commits the rewrite, or abandons it and keeps the old file. True when
    // the new file took the place of the old one, or when nothing changed
    // and the old file stays as the sweep's result.
    bool Close();
    // Ends a sweep that changed nothing: the old file stays as it is and
    // nothing is written to the disk.
    void Abandon();

    // Where each side stands, so that a sweep can go back over an object
    // and the records it wrote for it (an abandoned reply to a message).
    // Telling begins the output.
    struct Position {
        std::int64_t input = 0;
        std::int64_t output = 0;
    };
    Position Tell();
    [[nodiscard]] bool MoveBack(const Position& position);

    bool IsOpen() const { return open_; }
    int InputError() const { return input_.LastError(); }
    int OutputError() const { return output_.LastError(); }
    const std::string& LiveName() const { return liveName_; }
    const std::string& TemporaryName() const { return temporaryName_; }

private:
    // Begins the output at the first change: opens the ".$$$" and copies
    // the unchanged records before it.
    void BeginOutput();
    void CopyKeptRecords();
    // The last object read, written back as it is stored.
    void KeepAsRead(std::uint32_t audience);
    // The record in the memo's buffer, sealed, to the output; with the
    // name part of the record read when its class name is that one's.
    void WriteSealed(std::uint32_t audience, bool nameAsRead);
    // Whether the record in the memo's buffer has the class name and the
    // data part of the record read last.
    bool NameAsRead() const;
    bool DataAsRead() const;
    void Note(std::size_t size, std::uint32_t audience, std::uint32_t fingerprint);

    DataFile input_;
    DataFile output_;
    std::string baseName_;
    std::string liveName_;
    std::string temporaryName_;
    std::vector<std::uint8_t> scratch_;
    StreamRecord::SweepMemo memo_;
    StreamRecord::ReadTrace trace_;
    // What the output holds (or, before it begins, would hold), for the
    // new file's index.
    std::vector<StreamIndexEntry> written_;
    std::int64_t outputAt_ = 0;
    // Before the output begins: the input up to here is what the output
    // would be.
    std::int64_t keptTo_ = 0;
    std::int64_t inputSize_ = 0;
    bool open_ = false;
    bool inputOpened_ = false;
    bool outputBegun_ = false;
    bool outputOpened_ = false;
    // The last object read is not written back yet.
    bool readPending_ = false;
};

// Reads the ".II" file object by object without rewriting it: no sweep is
// opened and nothing is written, so the reader may stay open while the
// caller is asked something.
//
//     StreamReader in;
//     if (in.Open("Data/Report"))
//         while (auto object = in.ReadNext())
//             ...look at it...
class StreamReader {
public:
    // The ".II" file, created empty when missing. False when it could not
    // be opened; the failure is left to the caller to report.
    [[nodiscard]] bool Open(std::string_view baseName);
    // The next sound object, or nothing at the end.
    std::shared_ptr<StoredObject> ReadNext();
    // The sound object whose record starts at `offset` (from the stream's
    // index), or nothing when none does; ReadNext goes on after it.
    std::shared_ptr<StoredObject> ReadAt(std::int64_t offset);
    int LastError() const { return input_.LastError(); }

private:
    DataFile input_;
    std::vector<std::uint8_t> scratch_;
    StreamRecord::ReadTrace trace_;
};

// How many sweeps of this process are open now. A program that shares its
// files with other processes keeps them to itself while one is open: the
// sweep's output would replace whatever another process appended meanwhile.
int OpenSweepCount();

// Forgets what this process knows of the streams' lengths, for when other
// processes may have written them.
void ForgetStreamLengths();

// Adds one record to the end of the ".II" file without a sweep; this is how
// new objects join a collection. True when the whole record was written.
bool AppendObject(std::string_view baseName, const StoredObject& object);
bool AppendObject(std::string_view baseName, const StoredObject* object);

// The file names of a stream.
std::string LiveFileName(std::string_view baseName);       // base + ".II"
std::string TemporaryFileName(std::string_view baseName);  // base + ".$$$"

} // namespace qel
