#include "sysop/web_export.h"

#include <algorithm>
#include <string_view>

#include "config/resource.h"
#include "galaxy/galaxy.h"
#include "messages/news_reader.h"
#include "platform/error_sink.h"
#include "platform/files.h"
#include "screens/empire_search.h"
#include "screens/score_table.h"
#include "storage/file_set.h"
#include "sysop/html_stream.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr const char* kDirectoryResource = "Web.Directory";

std::string Header(const GalaxyRecord& galaxy, std::string_view line, std::string_view link)
{
    return "<header>\n<h1>" + HtmlText(galaxy.Name()) + "</h1>\n<p>" + std::string(line) + "</p>\n<nav>" +
           std::string(link) + "</nav>\n</header>\n";
}

std::string Screen(std::string html) { return "<pre class=\"screen\">" + html + "</pre>\n"; }

std::string WhenLine(const GalaxyRecord& galaxy, DateTime today)
{
    std::string line = "Scores on " + HtmlText(DateTimeText(today));
    const int day = DayOfPlay(galaxy, today);
    if (day > 0)
        line += ", day " + std::to_string(day) + " of play";
    else
        line += "; play starts on " + HtmlText(DateTimeText(galaxy.firstDayOfPlay));
    return line + ".";
}

std::string DayHeading(int day)
{
    if (day == 0)
        return "Today";
    if (day == 1)
        return "Yesterday";
    return std::to_string(day) + " days ago";
}

[[nodiscard]] bool WritePage(const std::string& directory, const char* name, const std::string& page)
{
    return ReplaceFileDurably(FileImage{directory + "/" + name, {page.begin(), page.end()}});
}

} // namespace

int DayOfPlay(const GalaxyRecord& galaxy, DateTime today)
{
    if (today < galaxy.firstDayOfPlay)
        return 0;
    const std::int64_t interval = std::max<std::int64_t>(galaxy.maintenanceInterval, 1) * kSecondsPerDay;
    return static_cast<int>((static_cast<std::int64_t>(today) - galaxy.firstDayOfPlay) / interval + 1);
}

std::string ScoresPage(const GalaxyRecord& galaxy, DateTime today)
{
    HtmlStream table;
    ScoreTable(OccupiedEmpires(), &table);
    const std::string title = HtmlText(galaxy.Name()) + ": scores";
    return HtmlDocument(title, Header(galaxy, WhenLine(galaxy, today), "<a href=\"news.html\">Daily news</a>") +
                                   "<main>\n" + Screen(table.Take()) + "</main>\n");
}

std::string NewsPage(const GalaxyRecord& galaxy)
{
    std::string days;
    for (int day = 0; day < kNewsDays; ++day) {
        HtmlStream news;
        if (!ShowNews(news, nullptr, NewsFileOfDay(day), 0))
            continue;
        days += "<section id=\"day" + std::to_string(day) + "\">\n<h2>" + DayHeading(day) + "</h2>\n" +
                Screen(news.Take()) + "</section>\n";
    }
    if (days.empty())
        days = "<p>No news yet.</p>\n";
    const std::string title = HtmlText(galaxy.Name()) + ": daily news";
    return HtmlDocument(title, Header(galaxy, "The daily news, newest first.", "<a href=\"index.html\">Scores</a>") +
                                   "<main>\n" + days + "</main>\n");
}

bool ExportWebPages(const std::string& directory)
{
    if (OpenGalaxy() <= 0) {
        ReportProblem("The web pages were not written: the galaxy could not be read.");
        return false;
    }
    const std::string scores = ScoresPage(Galaxy(), Today());
    const std::string news = NewsPage(Galaxy());
    CloseGalaxyUnsaved();
    if (!MakeDirectories(directory)) {
        ReportProblem("Could not make the directory " + directory + " for the web pages.");
        return false;
    }
    return WritePage(directory, kScoresPage, scores) && WritePage(directory, kNewsPage, news);
}

int RunWebExport(const std::string& directory)
{
    const std::string target = directory.empty() ? ResourceKey(kDirectoryResource, "").AsText() : directory;
    UserStream& out = Caller();
    if (target.empty()) {
        out << "No directory for the web pages: run qel Export DIR, or set Web.Directory.\n";
        return 1;
    }
    if (!ExportWebPages(target)) {
        out << "The web pages could not be written to " << target << "; see SYSOP.LOG.\n";
        return 1;
    }
    out << "Wrote " << target << "/" << kScoresPage << " and " << target << "/" << kNewsPage << ".\n";
    return 0;
}

void ExportWebPagesIfSet(GalaxyRecord&)
{
    const std::string directory = ResourceKey(kDirectoryResource, "").AsText();
    if (!directory.empty() && !ExportWebPages(directory))
        ReportProblem("Could not write the web pages to " + directory + ".");
}

} // namespace qel
