/*
 * Writes the score table of the occupied empires to two files, one coloured and one plain, each at
 * the path its setting names. The galaxy is opened for the writing and closed again after it.
 */
#include "galaxy/score_files.h"

#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "galaxy/galaxy.h"
#include "screens/empire_search.h"
#include "screens/score_table.h"
#include "terminal/text_file.h"

namespace qel {
namespace {

enum class Colors { Ansi, Plain };

bool WriteScoreFile(Setting pathSetting, Colors colors)
{
    const std::string path = Resource(pathSetting).AsText();
    if (path.empty())
        return true;
    TextFileWriter file;
    if (!file.Open(path, false))
        return false;
    // Set before the table is written, as it governs the output that follows.
    file.SetNoColor(colors == Colors::Plain);
    ScoreTable(OccupiedEmpires(), &file);
    file.Close();
    return !file.Failed();
}

} // namespace

bool WriteScoreFiles()
{
    if (OpenGalaxy() == 0)
        return true;
    const bool ansi = WriteScoreFile(Setting::ScoresFileAnsi, Colors::Ansi);
    // Both files are tried before the results are combined, so a failure of the first does not
    // hold back the second.
    const bool text = WriteScoreFile(Setting::ScoresFileText, Colors::Plain);
    CloseGalaxy();
    return ansi && text;
}

} // namespace qel
