#pragma once
// Which line a visit's caller is on, and opening it: the serial port the
// drop file names, the socket it hands over (DOOR32.SYS comm type 2, or
// -H<n>), standard input and output (-Stdio, or a "socket" that is really
// the board's pseudo-terminal), or none for a local visit. "Raw" turns the
// telnet protocol off on a socket, "UTF8" speaks UTF-8 to the caller.
#include <string>

#include "terminal/door_file.h"

namespace qel {

enum class VisitLineKind { Local, Serial, Socket, Stdio };

struct VisitLine {
    VisitLineKind kind = VisitLineKind::Local;
    int in = -1;          // the descriptors of a socket or standard I/O line
    int out = -1;
    std::string problem;  // why no line can be opened; empty when one can
};

// Ports 1 to 9 are serial devices of their own.
bool SerialPortNumber(int port);

// The descriptor a -H<n> switch names; -1 when none is given.
int SocketSwitch();

// Where the caller of this drop file is, from the file and the switches
// "Stdio", "Local" and -H<n>. Looks at the descriptors it names.
VisitLine ChooseVisitLine(const DoorInfo& info);

// True when the caller has standard input and output to themselves, so
// that nothing of the local console may be written there.
bool CallerOnStandardIo(const DoorInfo& info);

// The kind of line in a few words, for the visit log: "local", "serial
// line", "telnet", "raw socket", "standard I/O".
std::string VisitLineName(VisitLineKind kind);

// Opens the chosen line and makes it the caller's; a serial port that
// cannot be opened ends the program as before. Nothing for a local visit.
// The port number becomes the one opened (0 for a line that is no serial
// port).
void OpenVisitLine(const VisitLine& line, DoorInfo& info);

} // namespace qel
