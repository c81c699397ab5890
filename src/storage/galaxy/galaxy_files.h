#pragma once
// The files of the galaxy's chained records and how they are replaced
// together. The system record holds the check of the galaxy record, which
// holds the checks of the empire and pirate records, so the four files are
// always replaced as one set (see storage/file_set.h).
#include <string>
#include <vector>

#include "storage/file_set.h"

namespace qel {

inline constexpr const char* kDataDirectory = "Data";
inline constexpr const char* kGalaxyFile = "Data/Galaxy.II";
inline constexpr const char* kEmpireFile = "Data/Empire.II";
inline constexpr const char* kPirateFile = "Data/Pirate.II";
inline constexpr const char* kPlayerFile = "Data/Player.II";
// Stands while a saved set is being switched over.
inline constexpr const char* kGalaxyCommitMarker = "Data/Galaxy.CMT";

// Finishes or undoes a galaxy save that a crash interrupted, so that the
// files read next are the complete old or the complete new set.
void RecoverGalaxyFiles();

// Replaces the files of the set that `images` names; false when nothing
// changed.
[[nodiscard]] bool CommitGalaxyFiles(const std::vector<FileImage>& images);

} // namespace qel
