#include "sysop/web_export.h"

#include <algorithm>
#include <vector>

#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/error_sink.h"
#include "platform/files.h"
#include "storage/file_set.h"
#include "sysop/web_news.h"
#include "sysop/web_scores.h"
#include "sysop/web_site.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// Everything one export writes, made while the galaxy is open.
std::vector<FileImage> ExportFiles(const std::string& directory)
{
    const GalaxyRecord& galaxy = Galaxy();
    const WebSite site = WebSiteOf(galaxy);
    const ExportTime time = ExportTimeNow();
    const ScoreSheet sheet = MakeScoreSheet(galaxy, Empires(), Today());
    const std::vector<DayOfNews> days = ReadNewsDays();
    const auto image = [&directory](const char* name, const std::string& text) {
        return FileImage{directory + "/" + name, {text.begin(), text.end()}};
    };
    return {image(kScoresPage, ScoresPage(site, sheet, time)), image(kScoresData, ScoresJson(site, sheet, time)),
            image(kNewsPage, NewsPage(site, days, time)),
            image(kNewsFeed, NewsFeed(site, days, galaxy.firstDayOfPlay, time))};
}

} // namespace

int DayOfPlay(const GalaxyRecord& galaxy, DateTime today)
{
    if (today < galaxy.firstDayOfPlay)
        return 0;
    const std::int64_t interval = std::max<std::int64_t>(galaxy.maintenanceInterval, 1) * kSecondsPerDay;
    return static_cast<int>((static_cast<std::int64_t>(today) - galaxy.firstDayOfPlay) / interval + 1);
}

bool ExportWebPages(const std::string& directory)
{
    if (OpenGalaxy() <= 0) {
        ReportProblem("The web pages were not written: the galaxy could not be read.");
        return false;
    }
    const std::vector<FileImage> files = ExportFiles(directory);
    CloseGalaxyUnsaved();
    if (!MakeDirectories(directory)) {
        ReportProblem("Could not make the directory " + directory + " for the web pages.");
        return false;
    }
    // Each file is replaced whole on its own: a reader never gets half of
    // one, and a failure leaves the older ones standing.
    for (const FileImage& file : files)
        if (!ReplaceFileDurably(file))
            return false;
    return true;
}

int RunWebExport(const std::string& directory)
{
    const std::string target = directory.empty() ? Resource(Setting::WebDirectory).AsText() : directory;
    UserStream& out = Caller();
    if (target.empty()) {
        out << "No directory for the web pages: run qel Export DIR, or set Web.Directory.\n";
        return 1;
    }
    if (!ExportWebPages(target)) {
        out << "The web pages could not be written to " << target << "; see SYSOP.LOG.\n";
        return 1;
    }
    out << "Wrote " << target << "/" << kScoresPage << ", " << kScoresData << ", " << kNewsPage << " and "
        << kNewsFeed << ".\n";
    return 0;
}

void ExportWebPagesIfSet(GalaxyRecord&)
{
    const std::string directory = Resource(Setting::WebDirectory).AsText();
    if (!directory.empty() && !ExportWebPages(directory))
        ReportProblem("Could not write the web pages to " + directory + ".");
}

} // namespace qel
