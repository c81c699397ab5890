#pragma once
// The caller's terminal as the rest of the program reaches it: the caller
// stream and its device streams, the key reader, the devices behind them
// and the values the visit settled (port, ANSI, IBM set, limits, pager).
#include "platform/caller_line.h"
#include "platform/console_device.h"
#include "terminal/visit_log.h"

namespace qel {

class UserStream;
class LocalStream;
class ModemStream;
class KeyInput;

// The caller stream: everything the game says goes here.
UserStream& Caller();
// The local screen only (messages for the sysop).
LocalStream& Local();
ModemStream& Modem();
// The key reader for the caller.
KeyInput& Keys();

// The settled values of the visit, process-wide.
struct TerminalState {
    int port = 0;                 // serial port 1-9; 0 for a local visit
    bool ansi = true;             // the caller has ANSI colour
    bool ibm = true;              // the caller has the IBM character set
    int timeLimitMinutes = -1;    // negative or 1000 and more: no limit
    int inactivitySeconds = 60;   // "TimeOut"
    int sendTimeOutSeconds = 30;  // "Line.SendTimeOut"
    bool userBreak = true;        // "UserBreak"
    bool specialEffects = false;  // "SpecialEffects"
    int statusBackground = 2;     // "StatusBar.Background"
    int pageLength = 21;          // more than 12 turns the pager on
    int lineCounter = 0;          // lines sent since the caller last typed
    bool lastKeyFromLine = false;
    bool timeWarningGiven = false;
    VisitRecord visit;            // what the visit log knows so far
};
TerminalState& Terminal();

// Sets the ANSI flag and the caller stream's no-colour flag together.
void SetCallerAnsi(bool ansi);

// The caller's line; nullptr for a local visit. Not owned.
void SetCallerLine(CallerLine* line);
CallerLine* ActiveCallerLine();
// True when a line is set and open.
bool CallerLineOpen();
// The caller is not at the local keyboard: a serial port, a socket or
// standard I/O carries the visit.
bool CallerIsRemote();
// What the caller stream says reaches only a console of plain text (the
// sysop's runs from cron or a script, standard error no terminal): no
// caller's line is open and the console keeps no screen. Such text is
// written a line per message, never wrapped or rubbed out.
bool CallerSeesPlainText();
// The line dropped or timed out: closes and forgets it, the port becomes 0.
void DropCallerLine();

// The local console; a headless one until the program installs its own.
// Not owned.
void SetConsole(ConsoleDevice* console);
ConsoleDevice& Console();

// Everything above back to the start-of-run state (streams, key reader,
// settings, devices). Tests start from here.
void ResetTerminal();

} // namespace qel
