#pragma once
// Who is calling, over which port and at what speed, with what terminal and
// for how long: the door drop file "DOORFILE.VX" and the resources that
// override it, the opening of the caller's line, the lockout list, the
// display settings and the game log.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

inline constexpr const char* kDoorFile = "DOORFILE.VX";
inline constexpr const char* kLockoutList = "Text/Lockout.LST";

// Where the caller is: the local keyboard, a serial port, a socket the
// board handed over. Standard I/O is chosen apart from the file (-Stdio).
enum class DoorLine { Local, Serial, Socket };

struct DoorInfo {
    std::string callerName;   // at most 31 characters
    int ansi = 1;             // 1 colour, 0 plain, -1 ask the caller
    int ibm = 1;              // 1 IBM set, 0 plain ASCII, -1 as ansi
    int screenLines = 25;
    int port = 0;             // 1-9; 0 for a local visit
    int baud = 2400;
    int timeLimit = -1;       // minutes; -1 or 1000 and more: no limit
    int lineBaud = 2400;      // the speed before any locking
    bool found = false;       // the file was read completely
    DoorLine line = DoorLine::Local;
    int socket = -1;          // the socket's descriptor for DoorLine::Socket
    int node = 0;             // the board's node number; 0 when not given
    std::string problem;      // why a drop file cannot serve a visit
    std::string refusal;      // why it was not read at all ("is not a regular file")
    std::string lineProblem;  // why the file names no line that can be used
};

DoorInfo& TheDoorInfo();

// A drop file's text as the door reads it (without the resource overrides).
DoorInfo ParseDoorFile(std::string_view text);

// The drop file named on the command line (its file name says its kind);
// empty for "DOORFILE.VX" in the game directory.
void SetDropFilePath(std::string path);
const std::string& DropFilePath();
// Takes the first argument whose file name is that of a drop file out of
// the list and gives it; empty when there is none.
std::string TakeDropFileArgument(std::vector<std::string>& arguments);
// The drop file as it stands, without the resources (but the alias when
// asked for): the node number and the line are known before anything else
// starts.
DoorInfo PeekDropFile(bool alias);
// Why the named drop file cannot serve a visit: no caller's name, no line
// that can be opened. Empty when it can, and for DOORFILE.VX, whose
// absence the visit reports itself.
std::string DropFileProblem();
// The same for a drop file read apart from the visit's (PeekDropFile).
std::string DropFileProblemOf(const DoorInfo& info);
// Says so on the local console and in SYSOP.LOG and ends the program with
// code 1.
[[noreturn]] void RefuseDropFile(const std::string& problem);

// Reads the drop file (DOORFILE.VX unless one is named) and applies "Ansi", "IBMCharacters",
// "CheckTimeLimit", "Local", "LockBaudRate", and the key reader's
// "TimeOut" and "UserBreak".
void ReadDoorFile();

// Opens the caller's line and settles the terminal: a missing drop file
// ends the visit (code 1); a remote caller is asked about colour when the
// file leaves it open; the port, ANSI and IBM flags are published.
void ApplyDoorFile();

// Ends the visit (code 1) when it is local and there is no console to play
// it on (no keyboard: standard input or output is no terminal).
void CheckLocalConsole();

// Ends the visit (code 1) when the caller's name is on the lockout list.
void CheckLockout();

// "SpecialEffects", the separators and the time format.
void ReadDisplaySettings();

// Opens the file named by "Game.Log" and captures the caller stream into
// it. True when a log is recording.
bool OpenGameLog();
// Writes straight to the game log (not to the caller); nothing without one.
class OutputStream;
OutputStream* GameLog();

// The device path for a serial port: "Serial.Device" when set, else the
// host's name for ports 1-9, and "" (no device) for any other number.
std::string SerialDevicePath(int port);

} // namespace qel
