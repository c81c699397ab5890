/*
 * Renders the daily news twice from one list: ReadNewsDays gathers the days that can be read, and
 * NewsPage and NewsFeed each turn that list into text. Both go through DayHtml, with colour spans
 * for the page and without them for the feed. Anchor names a day's section on the page and also
 * ends the link of its feed entry, so both must keep calling it. Feed ids are hashes of the
 * galaxy's name, the start of the game and a day's first stamp; changing how that key is built
 * gives old news new ids.
 */
#include "sysop/web_news.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>

#include "messages/news_reader.h"
#include "sysop/html_stream.h"

namespace qel {

namespace {

// The game's grey is the page's own text colour; black on the screen's
// black was never meant to be seen as such either.
bool PlainColor(int color) { return color == 7 || color == 0; }

// The text goes through HtmlText before any markup is put around it. With colours on, a run of
// colour 12 becomes a span of class "c12".
std::string RunsHtml(const NewsParagraph& paragraph, bool colors)
{
    std::string html;
    for (const NewsRun& run : paragraph.runs) {
        const std::string text = HtmlText(run.text);
        if (colors && !PlainColor(run.color))
            html += "<span class=\"c" + std::to_string(run.color) + "\">" + text + "</span>";
        else
            html += text;
    }
    return html;
}

// A rule yields no HTML, so a day that holds nothing but rules comes out empty and DayHtml writes
// its no-news line.
std::string ParagraphHtml(const NewsParagraph& paragraph, bool colors)
{
    switch (paragraph.kind) {
    case NewsParagraph::Kind::Rule: return "";
    case NewsParagraph::Kind::Heading:
        return "<p class=\"head\"><strong>" + RunsHtml(paragraph, colors) + "</strong></p>\n";
    case NewsParagraph::Kind::Item: break;
    }
    return "<p>" + RunsHtml(paragraph, colors) + "</p>\n";
}

std::string DayHtml(const NewsDay& news, bool colors)
{
    std::string html;
    for (const NewsParagraph& paragraph : news.paragraphs)
        html += ParagraphHtml(paragraph, colors);
    return html.empty() ? "<p>No news that day.</p>\n" : html;
}

// Cutting the stamp to midnight makes DateTimeText leave out the time of day.
std::string DateOf(DateTime stamp) { return DateTimeText(Midnight(stamp)); }

// Known by its date, which stays while the day moves down the page.
std::string Anchor(const DayOfNews& day)
{
    // Without a stamp only the day's number is left, so this anchor changes as the day ages.
    if (day.news.firstStamp == 0)
        return "day" + std::to_string(day.day);
    // The first ten characters are the date, as in "news-2026-12-25"; the offset of 0 lies behind
    // the cut.
    return "news-" + Rfc3339(ExportTime{day.news.firstStamp, 0}).substr(0, 10);
}

std::string DaySection(const DayOfNews& day)
{
    const std::string heading = day.date ? HtmlText(DateTimeText(*day.date)) : "Undated news";
    return "<section id=\"" + Anchor(day) + "\">\n<h2>" + heading + "</h2>\n" +
           DayHtml(day.news, true) + "</section>\n";
}

// 128 bits from two differently seeded FNV-1a hashes of `key`, written as
// a UUID of the free-form version 8: the same key always gives the same id.
std::string StableUuid(const std::string& key)
{
    std::uint64_t halves[2] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL};
    for (std::uint64_t& hash : halves)
        for (char c : key) {
            // Going through unsigned char keeps bytes from 128 up from being sign-extended where
            // char is signed, which would change the ids.
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
    halves[0] = (halves[0] & ~0xf000ULL) | 0x8000ULL;                          // version 8
    // With the top two bits set to 10, the fourth group of the UUID starts with 8, 9, a or b.
    halves[1] = (halves[1] & ~(3ULL << 62)) | (2ULL << 62);                    // RFC variant
    char text[64];
    std::snprintf(text, sizeof text, "urn:uuid:%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(halves[0] >> 32),
                  static_cast<unsigned long long>((halves[0] >> 16) & 0xffff),
                  static_cast<unsigned long long>(halves[0] & 0xffff),
                  static_cast<unsigned long long>(halves[1] >> 48),
                  static_cast<unsigned long long>(halves[1] & 0xffffffffffffULL));
    return text;
}

std::string GameKey(const WebSite& site, DateTime gameStart)
{
    return "qel-news|" + site.galaxy + "|" + std::to_string(gameStart);
}

// A stored stamp is local time without a zone, so it is written with the offset of the export
// moment.
std::string FeedTime(DateTime stamp, ExportTime time) { return Rfc3339(ExportTime{stamp, time.offsetMinutes}); }

// Needs a day with a first stamp, which NewsFeed checks. The content is escaped once more as a
// whole, because Atom carries content of type "html" as text and not as child elements.
std::string FeedEntry(const WebSite& site, const DayOfNews& day, DateTime gameStart, ExportTime time)
{
    const std::string title = HtmlText(site.galaxy) + ": the news of " + HtmlText(DateOf(day.news.firstStamp));
    return "<entry>\n<id>" + StableUuid(GameKey(site, gameStart) + "|" + std::to_string(day.news.firstStamp)) +
           "</id>\n<title>" + title + "</title>\n<published>" + FeedTime(day.news.firstStamp, time) +
           "</published>\n<updated>" + FeedTime(day.news.lastStamp, time) +
           "</updated>\n<link rel=\"alternate\" type=\"text/html\" href=\"" + HtmlText(PageBase(site)) + "news.html#" +
           Anchor(day) + "\"/>\n<content type=\"html\">" + EscapedUtf8(DayHtml(day.news, false)) + "</content>\n</entry>\n";
}

// The page the feed stands for and, when the pages' own address is known,
// the feed's: a reader then resolves every link without a guess.
std::string FeedLinks(const WebSite& site)
{
    const std::string base = HtmlText(PageBase(site));
    std::string links = "<link rel=\"alternate\" type=\"text/html\" href=\"" + base + "news.html\"/>\n";
    if (!base.empty())
        links += "<link rel=\"self\" type=\"application/atom+xml\" href=\"" + base + "news.xml\"/>\n";
    return links;
}

} // namespace

std::vector<DayOfNews> ReadNewsDays(DateTime latestDay, int intervalDays)
{
    std::vector<DayOfNews> days;
    for (int day = 0; day < kNewsDays; ++day) {
        std::optional<NewsDay> news = ReadNewsDay(day);
        // A skipped day leaves a gap in the numbers: the days after it keep their own, which the
        // count back below relies on.
        if (!news)
            continue;
        std::optional<DateTime> date;
        // Day 3 at an interval of 2 days is dated 6 days before the latest day. An interval below
        // 1 counts as 1, or the days would share a date or run forwards. The 64-bit product cannot
        // overflow as a 32-bit one could. With neither stamp nor latest day the date stays empty
        // and the page says "Undated news".
        if (news->firstStamp != 0)
            date = Midnight(news->firstStamp);
        else if (latestDay != 0)
            date = static_cast<DateTime>(Midnight(latestDay) -
                                         std::int64_t{day} * std::max(intervalDays, 1) * kSecondsPerDay);
        days.push_back(DayOfNews{day, date, std::move(*news)});
    }
    return days;
}

std::string NewsPage(const WebSite& site, const std::vector<DayOfNews>& days, ExportTime time)
{
    const std::string galaxy = HtmlText(site.galaxy);
    std::string body = "<header>\n<h1>" + galaxy + "</h1>\n<p>The daily news, newest first.</p>\n" +
                       UpdatedParagraph(time) + BoardParagraph(site) +
                       "<nav><a href=\"index.html\">Scores</a> <a href=\"news.xml\">News feed</a></nav>\n"
                       "</header>\n<main>\n";
    for (const DayOfNews& day : days)
        body += DaySection(day);
    if (days.empty())
        body += "<p>No news yet.</p>\n";
    return HtmlDocument(galaxy + ": daily news", body + "</main>\n", FeedDiscoveryLink(site));
}

std::string NewsFeed(const WebSite& site, const std::vector<DayOfNews>& days, DateTime gameStart, ExportTime time)
{
    const std::string name = HtmlText(site.title.empty() ? site.galaxy : site.title);
    DateTime latest = 0;
    std::string entries;
    for (const DayOfNews& day : days) {
        // A day without a stamp has no date to be known by.
        if (day.news.firstStamp == 0)
            continue;
        entries += FeedEntry(site, day, gameStart, time);
        latest = std::max(latest, day.news.lastStamp);
    }
    // The feed's time is the newest last stamp among its entries, so exporting again without fresh
    // news does not move it to the export moment. That moment is used only when no entry gave a
    // stamp.
    const std::string updated = latest != 0 ? FeedTime(latest, time) : Rfc3339(time);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<id>" +
           StableUuid(GameKey(site, gameStart)) + "</id>\n<title>" + HtmlText(site.galaxy) +
           ": daily news</title>\n<updated>" + updated + "</updated>\n<author><name>" + name +
           "</name></author>\n" + FeedLinks(site) + entries + "</feed>\n";
}

} // namespace qel
