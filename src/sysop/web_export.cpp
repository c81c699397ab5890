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
#include "terminal/visit_log.h"

namespace qel {

namespace {

// Everything one export writes, made while the galaxy is open.
std::vector<FileImage> ExportFiles(const std::string& directory)
{
    const GalaxyRecord& galaxy = Galaxy();
    const WebSite site = WebSiteOf(galaxy);
    const ExportTime time = ExportTimeNow();
    const ScoreSheet sheet = MakeScoreSheet(galaxy, Empires(), Today());
    const std::vector<DayOfNews> days = ReadNewsDays(galaxy.lastDailyMaintenance, galaxy.maintenanceInterval);
    const auto image = [&directory](const char* name, const std::string& text) {
        return FileImage{directory + "/" + name, {text.begin(), text.end()}};
    };
    return {image(kScoresPage, ScoresPage(site, sheet, time)), image(kScoresData, ScoresJson(site, sheet, time)),
            image(kNewsPage, NewsPage(site, days, time)),
            image(kNewsFeed, NewsFeed(site, days, galaxy.firstDayOfPlay, time))};
}

} // namespace

// Counts maintenance intervals, not calendar days, starting at 1. With an interval of 2 days, a
// date 5 days after the first gives 5 / 2 + 1 = 3.
int DayOfPlay(const GalaxyRecord& galaxy, DateTime today)
{
    // Without this test, a date less than one interval too early would count as day 1, because the
    // division rounds toward zero.
    if (today < galaxy.firstDayOfPlay)
        return 0;
    // An interval of 0 or less is taken as one day, which also keeps the division below from
    // dividing by zero.
    const std::int64_t interval = std::max<std::int64_t>(galaxy.maintenanceInterval, 1) * kSecondsPerDay;
    return static_cast<int>((static_cast<std::int64_t>(today) - galaxy.firstDayOfPlay) / interval + 1);
}

namespace {

// Writes the files; `outcome.problem` says why it failed, in a few words.
void WriteExport(const std::string& directory, const std::vector<FileImage>& files, WebExport& outcome)
{
    const bool existed = IsDirectory(directory);
    if (!MakeDirectories(directory)) {
        outcome.problem = "the directory could not be made";
        return;
    }
    outcome.madeDirectory = !existed;
    // Each file is replaced whole on its own: a reader never gets half of
    // one, and a failure leaves the older ones standing.
    for (const FileImage& file : files)
        if (!ReplaceFileDurably(file)) {
            outcome.problem = file.path + " could not be written";
            return;
        }
    outcome.written = true;
}

std::string MadeNote(const WebExport& outcome) { return outcome.madeDirectory ? ", a directory made for them" : ""; }

} // namespace

WebExport ExportWebPages(const std::string& directory)
{
    WebExport outcome;
    std::string cause;
    if (OpenGalaxy() <= 0) {
        outcome.problem = "the galaxy could not be read";
    } else {
        const std::vector<FileImage> files = ExportFiles(directory);
        CloseGalaxyUnsaved();
        // What the file layers report of the writing is the reason of this
        // one failure (what the galaxy's load reports stays in the log).
        const DivertedErrors diverted([&cause](std::string_view message) {
            if (cause.empty())
                cause.assign(message);
        });
        WriteExport(directory, files, outcome);
    }
    if (!outcome.written) {
        if (!cause.empty())
            outcome.problem += " (" + cause + ")";
        ReportProblem("Could not write the web pages to " + directory + ": " + outcome.problem + ".");
        return outcome;
    }
    LogVisitLine("Wrote the web pages to " + directory + MadeNote(outcome) + ".");
    return outcome;
}

int RunWebExport(const std::string& directory)
{
    const std::string target = directory.empty() ? Resource(Setting::WebDirectory).AsText() : directory;
    UserStream& out = Caller();
    if (target.empty()) {
        out << "No directory for the web pages: run qel Export DIR, or set Web.Directory.\n";
        return 1;
    }
    const WebExport outcome = ExportWebPages(target);
    if (!outcome.written) {
        out << "The web pages could not be written to " << target << ": " << outcome.problem << ".\n";
        return 1;
    }
    if (outcome.madeDirectory)
        out << "Made the directory " << target << ".\n";
    out << "Wrote " << target << "/" << kScoresPage << ", " << kScoresData << ", " << kNewsPage << " and "
        << kNewsFeed << ".\n";
    return 0;
}

void ExportWebPagesIfSet()
{
    const std::string directory = Resource(Setting::WebDirectory).AsText();
    if (directory.empty())
        return;
    const WebExport outcome = ExportWebPages(directory);
    // A caller is told nothing of it; the sysop's own runs (maintenance
    // from cron) say it on the console as well as in the log.
    if (VisitInProgress())
        return;
    if (!outcome.written)
        Caller() << "Could not write the web pages to " << directory << ": " << outcome.problem << ".\n";
    else if (outcome.madeDirectory)
        Caller() << "Made the directory " << directory << " for the web pages.\n";
}

} // namespace qel
