#pragma once
// Who is calling, over which port and at what speed, with what terminal and
// for how long: the door drop file "DOORFILE.VX" and the resources that
// override it, the opening of the caller's line, the lockout list, the
// display settings and the game log.
#include <string>
#include <string_view>

namespace qel {

inline constexpr const char* kDoorFile = "DOORFILE.VX";
inline constexpr const char* kLockoutList = "Text/Lockout.LST";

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
};

DoorInfo& TheDoorInfo();

// A drop file's text as the door reads it (without the resource overrides).
DoorInfo ParseDoorFile(std::string_view text);

// Reads "DOORFILE.VX" and applies "Ansi", "IBMCharacters",
// "CheckTimeLimit", "Local", "LockBaudRate", and the key reader's
// "TimeOut" and "UserBreak".
void ReadDoorFile();

// Opens the caller's line and settles the terminal: a missing drop file
// ends the visit (code 1); a remote caller is asked about colour when the
// file leaves it open; the port, ANSI and IBM flags are published.
void ApplyDoorFile();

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
