/*
 * Turns the galaxy's empires into a ranked score sheet and renders that sheet as an HTML page or
 * as JSON. MakeScoreSheet does the ranking and settles the marks; ScoresPage and ScoresJson only
 * read the sheet, so given the same one they agree on order, ranks and marks. The sheet keeps a
 * dead empire's figures, and it is the rendering that hides them: a dash in the table, null in the
 * data. Points appear in either form only for a tournament.
 */
#include "sysop/web_scores.h"

#include "config/text.h"
#include "galaxy/rankings.h"
#include "screens/score_table.h"
#include "sysop/html_stream.h"
#include "sysop/web_export.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

// What the game shows every player about an empire: the score list's
// "DEAD!", protection (it cannot be attacked), a coup, today's masters.
std::vector<std::string> MarksOf(const GalaxyRecord& galaxy, const Empire& empire, int slot)
{
    // Death ends the list at once, so a dead empire shows no master title even where the galaxy
    // record still names its slot as holder.
    if (!EmpireAlive(empire))
        return {"Dead"};
    std::vector<std::string> marks;
    if (empire.year < 0)
        marks.emplace_back("Protected");
    if (empire.insurgency == kUnderCoup)
        marks.emplace_back(InsurgencyName(kUnderCoup));
    // Each title points to the field of the galaxy record that holds its owner's slot. An empire
    // can collect several titles, listed in the order of kMasterTitles.
    for (const MasterTitle* master : kMasterTitles)
        if (galaxy.*master->holder == slot)
            marks.emplace_back(master->name);
    return marks;
}

// The separator is a setting of the game's text and not fixed here, so the finished number goes
// through HtmlText like other text.
std::string Number(long long value) { return HtmlText(NumberWithSeparators(value, ThousandsSeparator())); }

// Nothing is escaped here: label and classes must be fit for an attribute as they stand, and
// `html` must be finished HTML.
std::string Cell(std::string_view label, std::string_view classes, const std::string& html)
{
    return "<td data-label=\"" + std::string(label) + "\"" +
           (classes.empty() ? std::string() : " class=\"" + std::string(classes) + "\"") + ">" + html + "</td>";
}

std::string Figure(std::string_view label, const ScoreRow& row, long long value)
{
    return Cell(label, "n", row.alive ? Number(value) : "&ndash;");
}

std::string EmpireCell(const ScoreRow& row)
{
    std::string html = "<span class=\"id\">" + std::string(1, row.letter) + "</span> <span class=\"name\">" +
                       HtmlText(row.name) + "</span>";
    for (const std::string& mark : row.marks)
        html += " <span class=\"mark\">" + HtmlText(mark) + "</span>";
    return Cell("Empire", "empire", html);
}

// The cells must keep the order of the headings in Table, and both add "Points" under the same
// tournament flag; otherwise figures stand under the wrong heading.
std::string TableRow(const ScoreRow& row, bool tournament)
{
    std::string html = std::string("<tr") + (row.alive ? "" : " class=\"dead\"") + ">";
    html += Cell("Rank", "n rank", std::to_string(row.rank));
    html += EmpireCell(row);
    html += Figure("Planets", row, row.planets);
    html += Figure("Score", row, row.score);
    html += Figure("Net Worth", row, row.netWorth);
    if (tournament)
        html += Figure("Points", row, row.points);
    return html + "</tr>\n";
}

std::string Table(const ScoreSheet& sheet)
{
    if (sheet.rows.empty())
        return "<p>There are no empires in this galaxy.</p>\n";
    std::string html = "<table class=\"scores\">\n<thead><tr><th scope=\"col\" class=\"n\">Rank</th>"
                       "<th scope=\"col\">Empire</th><th scope=\"col\" class=\"n\">Planets</th>"
                       "<th scope=\"col\" class=\"n\">Score</th><th scope=\"col\" class=\"n\">Net Worth</th>";
    if (sheet.tournament)
        html += "<th scope=\"col\" class=\"n\">Points</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const ScoreRow& row : sheet.rows)
        html += TableRow(row, sheet.tournament);
    return html + "</tbody>\n</table>\n";
}

std::string DayLine(const ScoreSheet& sheet)
{
    // Day 0 means play has not started, so the line gives the first day of play instead of a
    // count.
    if (sheet.dayOfPlay > 0)
        return "<p class=\"day\">Day " + std::to_string(sheet.dayOfPlay) + " of play</p>\n";
    return "<p class=\"day\">Play starts on " + HtmlText(DateTimeText(sheet.firstDayOfPlay)) + "</p>\n";
}

// Plain digits without separators, since a JSON number allows none.
std::string JsonNumber(bool alive, long long value) { return alive ? std::to_string(value) : "null"; }

std::string JsonRow(const ScoreRow& row, bool tournament)
{
    std::string json = "    {\"rank\": " + std::to_string(row.rank) + ", \"id\": \"" + std::string(1, row.letter) +
                       "\", \"empire\": \"" + JsonText(row.name) + "\", \"alive\": " + (row.alive ? "true" : "false") +
                       ", \"planets\": " + JsonNumber(row.alive, row.planets) +
                       ", \"score\": " + JsonNumber(row.alive, row.score) +
                       ", \"netWorth\": " + JsonNumber(row.alive, row.netWorth);
    if (tournament)
        json += ", \"points\": " + JsonNumber(row.alive, row.points);
    json += ", \"marks\": [";
    // The separator goes in front of each mark but the first, giving for example ["Protected",
    // "Planet Master"]; without marks the list is [].
    for (std::size_t i = 0; i < row.marks.size(); ++i)
        json += (i ? ", \"" : "\"") + JsonText(row.marks[i]) + "\"";
    return json + "]}";
}

// An empty value leaves the member out altogether. The text ends in a comma, so another member has
// to follow; in ScoresJson "exported" always does.
std::string JsonOptional(const char* key, const std::string& value)
{
    return value.empty() ? "" : "  \"" + std::string(key) + "\": \"" + JsonText(value) + "\",\n";
}

} // namespace

ScoreSheet MakeScoreSheet(const GalaxyRecord& galaxy, std::span<const Empire> empires, DateTime today)
{
    ScoreSheet sheet;
    sheet.tournament = galaxy.IsTournament();
    sheet.dayOfPlay = DayOfPlay(galaxy, today);
    sheet.firstDayOfPlay = galaxy.firstDayOfPlay;
    const std::vector<RankingEntry> entries = RankingEntries(empires);
    const std::vector<RankingEntry> ranked = RankedThrough(entries, RankBy::Score);
    // Down the page in rank order, the first place first.
    for (const RankingEntry& entry : ranked) {
        // The slot of a ranking entry is an index into `empires`, so both must come from the same
        // span. It also gives the letter: slot 2 is empire C.
        const Empire& empire = empires[static_cast<std::size_t>(entry.slot)];
        ScoreRow row;
        // The rank is the row's position, taken before the row is added. Empires with equal scores
        // therefore get successive ranks, in the order the ranking left them.
        row.rank = static_cast<int>(sheet.rows.size() + 1);
        row.letter = static_cast<char>('A' + entry.slot);
        row.name = std::string(empire.Name());
        row.alive = EmpireAlive(empire);
        row.planets = entry.planets;
        row.score = entry.score;
        row.netWorth = entry.netWorth;
        row.points = entry.masterPoints;
        row.marks = MarksOf(galaxy, empire, entry.slot);
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

std::string ScoresPage(const WebSite& site, const ScoreSheet& sheet, ExportTime time)
{
    const std::string galaxy = HtmlText(site.galaxy);
    const std::string header = "<header>\n<h1>" + galaxy + "</h1>\n" + DayLine(sheet) + UpdatedParagraph(time) +
                               BoardParagraph(site) +
                               "<nav><a href=\"news.html\">Daily news</a> <a href=\"news.xml\">News feed</a> "
                               "<a href=\"scores.json\">Scores as data</a></nav>\n</header>\n";
    return HtmlDocument(galaxy + ": scores", header + "<main>\n" + Table(sheet) + "</main>\n", FeedDiscoveryLink(site));
}

std::string ScoresJson(const WebSite& site, const ScoreSheet& sheet, ExportTime time)
{
    std::string json = "{\n  \"galaxy\": \"" + JsonText(site.galaxy) + "\",\n" + JsonOptional("title", site.title) +
                       JsonOptional("address", site.address) + "  \"exported\": \"" + Rfc3339(time) + "\",\n" +
                       "  \"dayOfPlay\": " + std::to_string(sheet.dayOfPlay) + ",\n  \"tournament\": " +
                       (sheet.tournament ? "true" : "false") + ",\n  \"empires\": [";
    // Each row brings the line break or comma before it, so no comma trails the last one, which
    // JSON forbids.
    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
        json += (i ? ",\n" : "\n") + JsonRow(sheet.rows[i], sheet.tournament);
    // Without rows the bracket closes on the same line, as "[]".
    return json + (sheet.rows.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace qel
