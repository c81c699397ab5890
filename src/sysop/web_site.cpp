/*
 * Supplies what the exported pages and data share: the board's identity, the export moment and
 * their text forms. WebSiteOf and ExportTimeNow read the settings and the clock; the other
 * functions work only from the values passed to them, so one ExportTime gives the same moment
 * wherever it is written. LinkableAddress decides both whether BoardParagraph makes a link and
 * whether PageBase accepts a web address.
 */
#include "sysop/web_site.h"

#include <cstdio>
#include <cstdlib>

#include "config/resource.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "sysop/html_stream.h"

namespace qel {

namespace {

std::string TwoDigits(std::int64_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

// "+01:00", "-05:30", "+00:00".
std::string Offset(int minutes)
{
    // The sign is taken off before dividing, or it would turn up in both parts: -330 gives 330,
    // then 5 and 30, then "-05:30".
    const int size = std::abs(minutes);
    return (minutes < 0 ? "-" : "+") + TwoDigits(size / 60) + ":" + TwoDigits(size % 60);
}

bool LinkableAddress(std::string_view address)
{
    for (std::string_view scheme : {"telnet://", "ssh://", "rlogin://", "http://", "https://"})
        if (address.substr(0, scheme.size()) == scheme && address.size() > scheme.size())
            return address.find_first_of(" \t\"'<>") == std::string_view::npos;
    return false;
}

} // namespace

WebSite WebSiteOf(const GalaxyRecord& galaxy)
{
    return WebSite{std::string(galaxy.Name()), Resource(Setting::WebTitle).AsText(),
                   Resource(Setting::WebAddress).AsText()};
}

ExportTime ExportTimeNow()
{
    Clock& clock = GetClock();
    const std::int64_t local = clock.LocalSeconds();
    // With the clocks read a second apart, a zone of one hour may give 3599: adding 30 makes 3629,
    // and dividing by 60 gives 60. Division cuts towards zero, so a negative difference needs -30.
    const std::int64_t difference = local - clock.UtcSeconds();
    // Zones are whole minutes; the two readings may straddle a second.
    const auto minutes = static_cast<int>((difference + (difference < 0 ? -30 : 30)) / 60);
    return ExportTime{local, minutes};
}

std::string Rfc3339(ExportTime time)
{
    const auto moment = static_cast<DateTime>(time.local);
    // The time is already local, so the offset is appended and not added. The seconds are kept in
    // 0-59 before 1970 too: -1 gives 59.
    return std::to_string(YearOf(moment)) + "-" + TwoDigits(MonthOf(moment)) + "-" + TwoDigits(DayOf(moment)) + "T" +
           TwoDigits(HourOf(moment)) + ":" + TwoDigits(MinuteOf(moment)) + ":" +
           TwoDigits(((time.local % 60) + 60) % 60) + Offset(time.offsetMinutes);
}

std::string UpdatedText(ExportTime time)
{
    const auto moment = static_cast<DateTime>(time.local);
    return DateTimeText(Midnight(moment)) + " " + TwoDigits(HourOf(moment)) + ":" + TwoDigits(MinuteOf(moment)) +
           " UTC" + (time.offsetMinutes == 0 ? "" : Offset(time.offsetMinutes));
}

std::string JsonText(std::string_view cp437)
{
    std::string json;
    for (char c : cp437) {
        // Where char is signed, bytes from 128 up are negative and would fail the range tests
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte >= 128) {
            json += Cp437ToUtf8(std::string_view(&c, 1));
        } else if (byte < 32 || byte == 127) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json;
}

std::string BoardParagraph(const WebSite& site)
{
    if (site.title.empty() && site.address.empty())
        return "";
    std::string html = "<p class=\"board\">Play";
    if (!site.title.empty())
        html += " on <strong>" + HtmlText(site.title) + "</strong>";
    if (!site.address.empty()) {
        const std::string address = HtmlText(site.address);
        // Reads "Play on NAME at ADDRESS", or "Play: ADDRESS" without a name.
        html += site.title.empty() ? ": " : " at ";
        html += LinkableAddress(site.address) ? "<a href=\"" + address + "\">" + address + "</a>" : address;
    }
    return html + "</p>\n";
}

std::string PageBase(const WebSite& site)
{
    const std::string_view address = site.address;
    const bool web = address.starts_with("http://") || address.starts_with("https://");
    if (!web || !LinkableAddress(address))
        return "";
    // The closing slash lets callers append a file name directly.
    return std::string(address) + (address.ends_with('/') ? "" : "/");
}

std::string FeedDiscoveryLink(const WebSite& site)
{
    return "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"" + HtmlText(site.galaxy) +
           ": daily news\" href=\"" + HtmlText(PageBase(site)) + "news.xml\">\n";
}

std::string UpdatedParagraph(ExportTime time)
{
    return "<p class=\"updated\">Updated <time datetime=\"" + Rfc3339(time) + "\">" + UpdatedText(time) +
           "</time></p>\n";
}

} // namespace qel
