#pragma once
// Who played: the system log's lines about visits, maintenance passes and
// web exports, each in the log's usual form (the date and time, ":  " and
// the text). A visit's first line names the caller, the node and the line;
// its last names the empire played, the turns used and how the visit
// ended, whatever path ended it. "Log.Visits" (default on) turns them off;
// errors are logged either way.
#include <string>
#include <string_view>

namespace qel {

// What the log knows of the visit in progress; part of the terminal's
// state, so that every path that ends the visit can say how.
struct VisitRecord {
    bool started = false;
    bool ended = false;
    std::string caller;
    int node = 1;
    std::string empire;     // the last empire played; empty for none
    int turnsUsed = 0;      // turns ended during this visit
    int turnsSeen = 0;      // the empire's turns used today when last noted
    std::string ending;     // how the visit ended; the first note stands
    std::string fallback;   // the ending should the program stop meanwhile
    bool changedGalaxy = false;  // an empire joined or was played
};

// "Log.Visits": false when the sysop turned the visit log off.
bool VisitLogOn();

// One line of the visit log (date and time added), when it is on.
void LogVisitLine(std::string_view text);

// The start of a visit: "Visit by Amber on node 2 (telnet line)."
void BeginVisitLog(std::string_view caller, int node, std::string_view line);

// How the visit ends, in a few words ("hang-up", "refused: locked out").
// The first note stands: the path nearest the cause notes first.
void NoteVisitEnd(std::string_view how);

// While one lives, a stop of the program ends the visit as `how` says (a
// serial port that cannot be opened ends the program from below).
class VisitEndWhile {
public:
    explicit VisitEndWhile(std::string_view how);
    ~VisitEndWhile();
    VisitEndWhile(const VisitEndWhile&) = delete;
    VisitEndWhile& operator=(const VisitEndWhile&) = delete;
};

// The caller plays `empire`, which has used `turnsUsedToday` turns so far;
// later notes of its count (as the galaxy is saved) add the turns this
// visit used.
void NoteEmpirePlayed(std::string_view empire, int turnsUsedToday);
void NoteTurnsUsed(int turnsUsedToday);

// The caller joined the game with `empire`. Joining or playing changes the
// galaxy, so the web pages are out of date: taking that note clears it.
void NoteEmpireJoined(std::string_view empire);
bool TakeGalaxyChange();

// True while a caller's visit runs (it began and has not ended).
bool VisitInProgress();

// The last line of a visit that began, once: "Visit by Amber on node 2
// ended (quit): empire Basalt, 3 turns used." Nothing when none began.
void EndVisitLog();

// The text of that last line, for the record as it stands.
std::string VisitEndText(const VisitRecord& visit);

} // namespace qel
