#pragma once
// The default help texts a new game gets: a reset and the first-time set-up
// copy each one the game directory lacks, so that callers never meet "Text
// for ... not found.". The sysop's own files are never overwritten.
#include <array>
#include <string>
#include <vector>

namespace qel {

// The files copied, relative to the game directory and to each source.
inline constexpr std::array<const char*, 1> kDefaultTexts = {"Text/Topics.HLP"};

// The directories the program copies from, best first: an installed program
// its share directory; one started from anywhere else (a build tree) the
// source tree's sample/ and then the share directory.
std::vector<std::string> ProgramTextSources();

// Where CopyDefaultTexts looks, best first. The program sets its sources at
// start-up; until then there are none and nothing is copied.
void SetDefaultTextSources(std::vector<std::string> directories);
const std::vector<std::string>& DefaultTextSources();

// Copies every default text the game directory has under no spelling of
// its name, from the first source that holds it. Returns how many files
// were copied; a file that cannot be written is reported to the error sink.
int CopyDefaultTexts();

} // namespace qel
