// The web pages as a reader's browser sees them: a ruler joins the game
// over the line with a name full of markup and accented letters, the sysop
// exports the pages, and headless Chromium parses them into the document a
// reader gets; lays them out at a phone's and a desktop's width; and reads
// the feed and the data as a feed reader or a board's own page would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "command_output.h"
#include "game_files.h"
#include "platform/cp437.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace qel::test {
namespace {

// The browser's path, or empty when it is not installed.
std::string FindChromium()
{
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(candidate, X_OK) == 0)
            return candidate;
    return "";
}

// The document Chromium builds from the page, serialised again, after the
// page's scripts (and their frames' messages) have run.
std::string RenderedDom(const std::string& browser, const std::string& page, const std::string& profile)
{
    std::string command = "timeout 120 '" + browser + "' --headless --disable-gpu --no-first-run " +
                          "--disable-background-networking --disable-component-update --disable-sync " +
                          "--allow-file-access-from-files --window-size=1400,1000 --virtual-time-budget=10000 " +
                          "--user-data-dir='" + profile + "' ";
    if (::geteuid() == 0)
        command += "--no-sandbox ";
    return CommandOutput(command + "--dump-dom 'file://" + page + "' 2>/dev/null");
}

// The text inside the first element that starts with `open`, up to `close`.
std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    const auto start = text.find(open);
    if (start == std::string::npos)
        return "";
    const auto from = start + open.size();
    const auto end = text.find(close, from);
    return end == std::string::npos ? "" : text.substr(from, end - from);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.back() == '\r')
            lines.push_back(line.substr(0, line.size() - 1));
        else
            lines.push_back(line);
    return lines;
}

// Measures the page it is put into at the width of its frame: every
// element whose content is wider than its own box, and the page itself
// when it scrolls sideways; the frame's owner gets the findings.
constexpr const char* kLayoutProbe = R"(<script>
(function(){var bad=[];
for(var e of document.querySelectorAll('body *')){var s=getComputedStyle(e);
if(s.display==='inline'||s.display==='none'||s.display==='contents')continue;
if(e.scrollWidth>e.clientWidth+1)bad.push(e.tagName.toLowerCase()+(e.className?'.'+e.className:'')+' '+e.scrollWidth+' in '+e.clientWidth);}
var d=document.documentElement;if(d.scrollWidth>d.clientWidth)bad.push('page '+d.scrollWidth+' in '+d.clientWidth);
parent.postMessage('width='+window.innerWidth+';wider='+bad.join(', '),'*');})();
</script>
)";

// Reads the other files the way a feed reader and a board's own page do,
// and the score table of index.html the way a reader sees it.
constexpr const char* kDataProbe = R"(<!DOCTYPE html><html><body><pre id="result">none</pre><script>
function get(u){var x=new XMLHttpRequest();x.open('GET',u,false);x.send();return x.responseText;}
var out=[];
try{
var data=JSON.parse(get('scores.json'));
out.push('exported|'+data.exported);
data.empires.forEach(function(e){out.push('json|'+e.rank+'|'+e.id+'|'+e.empire+'|'+
  (e.alive?e.planets+'|'+e.score+'|'+e.netWorth+'|'+e.points:'DEAD!')+'|'+e.marks.join(','));});
var page=new DOMParser().parseFromString(get('index.html'),'text/html');
page.querySelectorAll('table.scores tbody tr').forEach(function(tr){var c=tr.querySelectorAll('td');
  var marks=[].map.call(c[1].querySelectorAll('.mark'),function(m){return m.textContent;}).join(',');
  var n=function(i){return c[i].textContent.replace(/,/g,'');};
  out.push('html|'+c[0].textContent+'|'+c[1].querySelector('.id').textContent+'|'+
    c[1].querySelector('.name').textContent+'|'+(tr.className==='dead'?'DEAD!':n(2)+'|'+n(3)+'|'+n(4)+'|'+n(5))+'|'+marks);});
out.push('updated|'+page.querySelector('time').getAttribute('datetime'));
var feed=new DOMParser().parseFromString(get('news.xml'),'application/xml');
out.push('feed errors|'+feed.getElementsByTagName('parsererror').length);
var atom='http://www.w3.org/2005/Atom';
[].forEach.call(feed.getElementsByTagNameNS(atom,'entry'),function(e){
  var content=new DOMParser().parseFromString(e.getElementsByTagNameNS(atom,'content')[0].textContent,'text/html');
  out.push('entry|'+e.getElementsByTagNameNS(atom,'id')[0].textContent+'|'+
    e.getElementsByTagNameNS(atom,'updated')[0].textContent+'|'+content.body.textContent.replace(/\n/g,' '));});
}catch(e){out.push('error|'+e);}
document.getElementById('result').textContent=out.join('\n');
</script></body></html>
)";

class WebPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        browser_ = FindChromium();
        if (browser_.empty())
            GTEST_SKIP() << "chromium is not installed";
        ASSERT_EQ(RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
        dir_.Write("DOORFILE.VX", "Web Tester\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
    }

    // A new ruler joins with the empire name `empire` (code page 437) and
    // leaves at once.
    void Join(const std::string& empire)
    {
        PtyCaller caller;
        ASSERT_TRUE(caller.Ready());
        dir_.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\nRandom.Seed 77\n");
        ASSERT_TRUE(caller.Start(dir_.Path(), {}));
        struct Step {
            const char* waitFor;
            std::string keys;
        };
        const Step steps[] = {
            {"PAUSED", " "},
            {"Which one?", "2"},
            {"Which one?", "4"},
            {"join this game?", "y"},
            {"Enter the name of your ruler:", "Captain Tester\r"},
            {"ale?", "f"},
            {"Is this correct?", "y"},
            {"view the instructions?", "n"},
            {"Which one would you like?", "\r"},
            {"Choose a name for your new empire:", empire + "\r"},
            {"Name your empire", "y"},
            {"and you now rule", ""},
        };
        for (const Step& step : steps) {
            ASSERT_TRUE(caller.Next(step.waitFor)) << step.waitFor << "\n" << caller.Seen();
            caller.Type(step.keys);
        }
        caller.HangUp();
        (void)caller.Wait();
    }

    // The widest galaxy the game's score list can show: every slot taken by
    // a name of 31 letters without a blank, figures as long as its columns
    // hold, a tournament (one more column), every mark; a board with a long
    // name and address, and news with a word longer than any line.
    void FillTheGalaxy()
    {
        ASSERT_TRUE(EditGame(dir_.Path(), [](GalaxyRecord& galaxy, EmpireTable& empires) {
            galaxy.lastDayOfPlay = galaxy.firstDayOfPlay + 60 * 86'400;
            galaxy.planetMaster = 3;
            galaxy.solarMaster = 3;
            galaxy.weaponsMaster = 3;
            for (int slot = 0; slot < 25; ++slot) {
                Empire& empire = empires[static_cast<std::size_t>(slot)];
                empire.Reset(slot);
                empire.SetName(std::string(1, static_cast<char>('A' + slot)) + std::string(29, 'W') + "\x89");
                empire.year = slot % 2 ? -3 : 7;
                empire.insurgency = slot % 3 ? 7 : 0;
                for (auto& planets : empire.planets)
                    planets.count = 2'999'999 - slot;
                empire.soldiers = 600'000'000;
                empire.score = 9'999'999 - slot * 1'000;
                empire.masterPoints = 99'999;
            }
            empires[24].population = 0;
        }));
        dir_.Write("RESOURCE.DAT", "Web.Title \"The " + std::string(60, 'L') +
                                       " BBS\"\nWeb.Address \"telnet://" + std::string(70, 'h') + ".example.org:2323\"\n");
        dir_.Write("NEWS/NEWS1.MSG", "#date 100\r\n^\\0C" + std::string(200, 'X') + "^\\07 struck.\r\n");
    }

    std::string Render(const std::string& name)
    {
        TempGameDir profile;
        return RenderedDom(browser_, dir_.File("web/" + name), profile.Path());
    }

    // What the layout probe found in the page laid out `width` pixels wide.
    std::string LayOut(const std::string& page, int width)
    {
        std::string html = dir_.Read("web/" + page);
        const auto end = html.rfind("</body>");
        if (end == std::string::npos)
            return "no </body> in " + page;
        html.insert(end, kLayoutProbe);
        dir_.Write("web/probed-" + page, html);
        dir_.Write("web/frame.html", "<!DOCTYPE html><html><body style=\"margin:0\"><iframe style=\"border:0;width:" +
                                         std::to_string(width) + "px;height:900px\" src=\"probed-" + page +
                                         "\"></iframe><output id=\"layout\"></output><script>addEventListener("
                                         "'message',function(m){document.getElementById('layout').textContent="
                                         "m.data;});</script></body></html>");
        return Between(Render("frame.html"), "<output id=\"layout\">", "</output>");
    }

    std::string browser_;
    TempGameDir dir_;
};

TEST_F(WebPages, AReaderSeesTheNamesAsTextInTheirOwnLetters)
{
    Join("Zo\x89's <b>Realm</b> & Co");
    dir_.Write("NEWS/NEWS1.MSG", "#date 100\r\n^\\0CThe <script>alert(1)</script> pirates^\\07 struck.\r\n");
    QelRun run = RunQel(dir_.Path(), {"Export", "web"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string scores = Render("index.html");
    ASSERT_NE(scores.find("</html>"), std::string::npos) << "the browser gave no document:\n" << scores;
    EXPECT_EQ(Between(scores, "<h1>", "</h1>"), "QEL Demo Galaxy");
    EXPECT_NE(scores.find("<title>QEL Demo Galaxy: scores</title>"), std::string::npos);
    // The name is text in UTF-8: no element came out of it.
    const std::string table = Between(scores, "<table class=\"scores\">", "</table>");
    EXPECT_NE(table.find("<span class=\"name\">Zo\xC3\xAB's &lt;b&gt;Realm&lt;/b&gt; &amp; Co</span>"),
              std::string::npos)
        << table;
    EXPECT_EQ(scores.find("<b>"), std::string::npos);
    EXPECT_NE(scores.find("<a href=\"news.html\">"), std::string::npos);
    // The one link element is the feed's, beside the page.
    const std::string feedLink =
        "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"QEL Demo Galaxy: daily news\" "
        "href=\"news.xml\">";
    std::string inside = scores;
    ASSERT_NE(inside.find(feedLink), std::string::npos) << scores;
    inside.erase(inside.find(feedLink), feedLink.size());
    for (const char* outside : {"<script", "<link", "<img", "src=", "http:", "https:"})
        EXPECT_EQ(inside.find(outside), std::string::npos) << outside;

    const std::string news = Render("news.html");
    ASSERT_NE(news.find("</html>"), std::string::npos) << news;
    // Each day under its date: the page is still right tomorrow.
    const auto today = news.find("<h2>");
    const auto yesterday = news.find("<h2>1-Jan-1970</h2>");
    ASSERT_NE(yesterday, std::string::npos) << news;
    EXPECT_LT(today, yesterday) << "newest first";
    EXPECT_EQ(news.find("Today"), std::string::npos);
    EXPECT_NE(news.find("The game was reset."), std::string::npos);
    EXPECT_NE(news.find("<span class=\"c12\">The &lt;script&gt;alert(1)&lt;/script&gt; pirates</span> struck."),
              std::string::npos)
        << news;
    EXPECT_EQ(news.find("<script"), std::string::npos);

    // The ruler is known to other players by the empire alone; the caller's
    // own name from the drop file is nowhere.
    for (const char* file : {"index.html", "news.html", "news.xml", "scores.json"})
        for (const char* name : {"Web Tester", "Captain Tester"})
            EXPECT_EQ(dir_.Read(std::string("web/") + file).find(name), std::string::npos) << file << ": " << name;
}

// At a phone's width and a desktop's, nothing is wider than its box and the
// page never scrolls sideways, however wide the galaxy gets.
TEST_F(WebPages, ThePagesFitAPhoneAndADesktop)
{
    FillTheGalaxy();
    QelRun run = RunQel(dir_.Path(), {"Export", "web"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(dir_.Read("web/index.html").find(">Points</th>"), std::string::npos) << "the widest table";
    for (const char* page : {"index.html", "news.html"})
        for (int width : {360, 1280})
            EXPECT_EQ(LayOut(page, width), "width=" + std::to_string(width) + ";wider=") << page << " at " << width;
}

// The table of index.html, scores.json and the game's own score list (the
// score file a visit leaves) name the same empires with the same figures in
// the same order; the ranks follow the scores; the feed parses, one entry a
// day, newest first, each with its own id.
TEST_F(WebPages, TheTableTheDataAndTheFeedAgreeWithTheGamesScoreList)
{
    FillTheGalaxy();
    {
        PtyCaller sysop(PtyCaller::Wiring::StandardIo);
        dir_.Write("DOORFILE.VX", "Web Tester\r\n1\r\n1\r\n25\r\n38400\r\n0\r\n60\r\n");
        ASSERT_TRUE(sysop.Start(dir_.Path(), {}));
        ASSERT_TRUE(sysop.Next("PAUSED")) << sysop.Seen();
        sysop.Type(" ");
        ASSERT_TRUE(sysop.Next("Which one?")) << sysop.Seen();
        sysop.Type("q");
        ASSERT_EQ(sysop.Wait(), 0) << sysop.Seen();
    }
    ASSERT_EQ(RunQel(dir_.Path(), {"Export", "web"}).exitCode, 0);
    dir_.Write("web/probe.html", kDataProbe);
    const std::string result = Between(Render("probe.html"), "<pre id=\"result\">", "</pre>");
    std::map<std::string, std::vector<std::string>> found;
    for (const std::string& line : Lines(result))
        found[line.substr(0, line.find('|'))].push_back(line.substr(line.find('|') + 1));
    ASSERT_TRUE(found["error"].empty()) << result;

    // The game's score list: the rows after the rule, with the letter, the
    // name in 32 columns and the figures (or "DEAD!").
    std::vector<std::string> scoreList;
    for (const std::string& line : Lines(dir_.Read("QELScore.TXT"))) {
        // The letters are in brackets: every empire of the list is marked.
        if (line.size() < 40 || (line[0] != ' ' && line[0] != '<') || (line[2] != ' ' && line[2] != '>'))
            continue;
        std::string name = line.substr(4, 32);
        name.erase(name.find_last_not_of(' ') + 1);
        std::istringstream figures(line.substr(36));
        std::string row = std::string(1, line[1]) + "|" + Cp437ToUtf8(name);
        for (std::string figure; figures >> figure;) {
            figure.erase(std::remove(figure.begin(), figure.end(), ','), figure.end());
            row += "|" + figure;
        }
        scoreList.push_back(row);
    }
    ASSERT_EQ(scoreList.size(), 25u) << dir_.Read("QELScore.TXT");
    ASSERT_EQ(found["html"].size(), 25u) << result;
    EXPECT_EQ(found["json"], found["html"]) << "the data is the table";

    std::vector<std::pair<long long, int>> scoreByRank;
    for (std::size_t i = 0; i < 25; ++i) {
        const std::string& row = found["html"][i];
        const std::string rest = row.substr(row.find('|') + 1);
        const std::string withoutMarks = rest.substr(0, rest.rfind('|'));
        EXPECT_EQ(withoutMarks, scoreList[i]) << "row " << i;
        const int rank = std::stoi(row.substr(0, row.find('|')));
        std::vector<std::string> cells;
        std::istringstream split(withoutMarks);
        for (std::string cell; std::getline(split, cell, '|');)
            cells.push_back(cell);
        scoreByRank.emplace_back(cells.size() > 3 ? std::stoll(cells[3]) : 0, rank);
    }
    std::sort(scoreByRank.begin(), scoreByRank.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    for (std::size_t i = 0; i < scoreByRank.size(); ++i) {
        EXPECT_EQ(scoreByRank[i].second, static_cast<int>(i + 1)) << "ranks 1 to 25";
        if (i > 0) {
            EXPECT_GE(scoreByRank[i - 1].first, scoreByRank[i].first) << "rank " << i + 1;
        }
    }
    EXPECT_NE(found["html"][3].find("|Protected,Planet Master,Solar Master,Weapons Master"), std::string::npos)
        << found["html"][3];
    EXPECT_NE(found["html"][4].find("|Under Coup"), std::string::npos) << found["html"][4];
    EXPECT_NE(found["html"][24].find("|DEAD!|Dead"), std::string::npos) << found["html"][24];

    ASSERT_EQ(found["exported"].size(), 1u);
    EXPECT_EQ(found["exported"], found["updated"]) << "one export time";
    EXPECT_EQ(found["feed errors"], std::vector<std::string>{"0"}) << dir_.Read("web/news.xml");
    const std::vector<std::string>& entries = found["entry"];
    ASSERT_EQ(entries.size(), 2u) << result;
    EXPECT_NE(entries[0].find("The Galactic Times"), std::string::npos) << "today first: " << entries[0];
    EXPECT_NE(entries[1].find(std::string(200, 'X') + " struck."), std::string::npos) << entries[1];
    EXPECT_NE(entries[0].substr(0, entries[0].find('|')), entries[1].substr(0, entries[1].find('|')));
}

} // namespace
} // namespace qel::test
