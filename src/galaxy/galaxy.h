#pragma once
// The galaxy in memory: the galaxy record (storage/galaxy/galaxy_state.h),
// the 25 empire records (the table of empire/empire_table.h) and the 9
// pirate teams (military/pirate_team.h).
// The first OpenGalaxy loads them and checks them against tampering; the
// last CloseGalaxy seals and saves them. Nesting is free:
//
//     if (OpenGalaxy() > 0) {
//         ...read and change Galaxy(), Empires(), PirateTeams()...
//         CloseGalaxy();
//     }
//
// An open that returns 0 (no galaxy on disk) must not be matched by a close;
// the tables then hold reset records.
#include <functional>

#include "screens/empire_set.h"
#include "storage/galaxy/galaxy_state.h"

namespace qel {

// Program exit status for an empire file written by a newer version.
inline constexpr int kExitNewerEmpireFile = 5;

// Adds one open; the first loads the galaxy. Returns the open count: 0 when
// the galaxy could not be loaded.
int OpenGalaxy();
// Takes back one open; the last saves the galaxy. Does nothing while the
// galaxy is closed.
void CloseGalaxy();
// Takes back one open of a run that only reads the game: the last one
// writes nothing, so the files stay exactly as they were.
void CloseGalaxyUnsaved();
// Closes every open still standing (so the galaxy is saved once); the
// program calls it before it ends.
void CloseAllGalaxyOpens();

// Seals the galaxy, empire and pirate records and writes them with the
// system record as one set: after a crash at any instant the files load as
// the complete old or the complete new state. Memory keeps the plain
// records. False when the files could not be written; they are then as
// they were. The last close calls it; the game reset calls it directly.
bool SaveGalaxy();

// For a process that plays the galaxy at the same time as others, between
// its steps. Whether the open galaxy differs from what was last loaded or
// saved.
bool GalaxyChangedSinceStored();
// Loads the open galaxy again from the files, into the same records, so
// that references into the tables stay valid. The system record must hold
// the stored galaxy check (LoadSystemRecord) first.
void ReloadGalaxy();

// Called whenever the last close has saved the galaxy (the status bar
// forgets the empire it shows).
void SetGalaxyClosedHook(std::function<void()> hook);

// The lowest slot in use whose ruler is `player`, or -1; opens the galaxy
// for the search when it is not open and closes what it opened.
int FindEmpireByPlayer(int player);

// Every slot whose empire has a name, and of those the ones still under
// protection (screens/empire_search.h), read from the galaxy opened for the
// moment of reading (empty when there is no galaxy).
EmpireSet OccupiedEmpires();
EmpireSet ProtectedEmpires();

} // namespace qel
