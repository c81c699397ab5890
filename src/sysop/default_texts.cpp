/*
 * Fills the gaps in the game directory's texts from an ordered list of source directories.
 * SetDefaultTextSources stores the list, CopyDefaultTexts picks out the names that are missing,
 * and CopyFromSources reads each one whole and writes it under the same relative path.
 */
#include "sysop/default_texts.h"

#include <filesystem>

#include "platform/error_sink.h"
#include "platform/files.h"
#include "platform/program_path.h"

namespace qel {

namespace {

std::vector<std::string>& Sources()
{
    static std::vector<std::string> sources;
    return sources;
}

std::string ParentOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// True when the text came from one of the sources and is now in the game.
bool CopyFromSources(const std::string& name)
{
    for (const std::string& source : Sources()) {
        std::string text;
        if (ReadWholeFile(source + "/" + name, text, kTextFileLimit) != FileError::None)
            continue;
        const std::string parent = ParentOf(name);
        if ((!parent.empty() && !MakeDirectories(FindNoCase(parent))) ||
            ReplaceFile(FindNoCase(parent) + "/" + std::filesystem::path(name).filename().string(), text) !=
                FileError::None) {
            // A failed write ends the search, since another source would meet the same target.
            ReportProblem("Could not copy the default " + name + " from " + source + ".");
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

std::vector<std::string> ProgramTextSources()
{
    std::error_code error;
    // With an error code the comparison does not throw: if either path is missing it gives false,
    // and the program counts as not installed.
    if (std::filesystem::equivalent(ProgramPath(), QEL_INSTALLED_BINARY, error))
        return {QEL_SHARE_DIR};
    return {QEL_SAMPLE_DIR, QEL_SHARE_DIR};
}

void SetDefaultTextSources(std::vector<std::string> directories) { Sources() = std::move(directories); }

const std::vector<std::string>& DefaultTextSources() { return Sources(); }

int CopyDefaultTexts()
{
    int copied = 0;
    for (const char* name : kDefaultTexts)
        if (!FileExists(FindNoCase(name)) && CopyFromSources(name))
            ++copied;
    return copied;
}

} // namespace qel
