#pragma once
// The score files a BBS can show between visits: the score table written at
// the end of every visit to "Scores.File.ANSI" (with colour, default
// "QELScore.ANS") and "Scores.File.Text" (plain, default "QELScore.TXT").

namespace qel {

// Writes both files from the galaxy; a file whose name is set empty is not
// written, and without a galaxy neither is. False when a file could not be
// created or written.
[[nodiscard]] bool WriteScoreFiles();

} // namespace qel
