/*
 * Ties the commit marker to the galaxy's four files; after a crash, a file absent from the
 * recovery list is not switched over.
 */
#include "storage/galaxy/galaxy_files.h"

#include "storage/galaxy/system_record.h"

namespace qel {

void RecoverGalaxyFiles()
{
    RecoverFileSet(kGalaxyCommitMarker, {kSystemFile, kGalaxyFile, kEmpireFile, kPirateFile});
}

bool CommitGalaxyFiles(const std::vector<FileImage>& images)
{
    return CommitFileSet(kGalaxyCommitMarker, images);
}

} // namespace qel
