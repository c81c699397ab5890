#pragma once
// Starting a new game: the first-time set-up of the system record, the reset
// with its questions, a tournament's dates, and renaming the system.
//
// Each takes the source of its answers; the sysop menu passes the keyboard,
// the unattended reset the defaults. Every question is answered before
// anything changes, and the change is refused ("Not while callers are
// playing: ...") when a caller joined on another node meanwhile.
#include "storage/galaxy/galaxy_record.h"
#include "sysop/sysop_answers.h"

namespace qel {

// The names an unattended reset gives a game that has none.
inline constexpr const char* kUnattendedSysopName = "Sysop";
inline constexpr const char* kUnattendedBbsName = "QEL Demo BBS";
inline constexpr const char* kUnattendedGalaxyName = "QEL Demo Galaxy";

// Creates the game's directories and sets the system record to its
// defaults with the sysop's and the BBS's names. Saved with the galaxy or
// at the end of the run.
void SetUpSystem(SysopAnswers& answers = KeyboardAnswers());

// Names the galaxy, resets every empire and asks the rules of the new game.
// 1 when a new game was set up; 0 when the sysop backed out, a caller
// plays (nothing changed) or the new game could not be written.
int ResetGame(SysopAnswers& answers = KeyboardAnswers());

// A reset followed by the first and the last day of play.
void SetUpTournament(SysopAnswers& answers = KeyboardAnswers());

// New sysop and BBS names; a new galaxy name asks the rules again and clears
// the old game's news, messages, reports, events, fleets and pirates, but
// keeps the empires.
void ChangeSystemNames(SysopAnswers& answers = KeyboardAnswers());

} // namespace qel
