#pragma once
// The drop files today's boards write, each read by a pure function from
// the file's text (no file access), so that the readers can be fed any
// bytes at all. They are read tolerantly: LF or CR LF, trailing blanks,
// lines missing at the end (their defaults apply), overlong names cut to
// the player record's length.
//
//   DOOR32.SYS      comm type, handle, baud, name (6) or alias (7),
//                   minutes left (9), emulation (10), node (11)
//   DOOR.SYS        COMn: (1), baud (2), node (4), name (10), minutes left
//                   (19), GR (20), screen lines (21), alias (36)
//   DORINFO<n>.DEF  COMn (4), baud (5), first and last name (7, 8), ANSI
//                   (10), minutes left (12)
//   CHAIN.TXT       alias (2), name (3), ANSI (14), remote (15), seconds
//                   left (16), baud (20), port (21)
#include <optional>
#include <string>
#include <string_view>

#include "terminal/door_file.h"

namespace qel {

enum class DropFileKind { DoorFileVx, Door32Sys, DoorSys, DorInfo, ChainTxt };

// The kind a path names by its file name, in any case ("door32.sys",
// "DORINFO1.DEF"); nothing for any other name.
std::optional<DropFileKind> DropFileKindOf(std::string_view path);

// Reads the text as the kind says. With `alias` the caller's alias is the
// name, where the kind has one. A result that is not `found` carries the
// reason in `problem`.
DoorInfo ParseDropFile(DropFileKind kind, std::string_view text, bool alias);

DoorInfo ParseDoor32Sys(std::string_view text, bool alias);
DoorInfo ParseDoorSys(std::string_view text, bool alias);
DoorInfo ParseDorInfo(std::string_view text);
DoorInfo ParseChainTxt(std::string_view text, bool alias);

// Shared with the reader of DOORFILE.VX: leading blanks and a sign, then
// digits up to the first other byte (nothing readable is 0), saturating
// rather than wrapping.
long long DecimalValue(std::string_view text);
// The bytes of a name line that may stand in a name: tabs become spaces,
// control bytes go.
std::string NameCharacters(std::string_view line);
// The same without blanks around it, cut to the 31 characters of the
// player record.
std::string CallerNameFrom(std::string_view line);

} // namespace qel
