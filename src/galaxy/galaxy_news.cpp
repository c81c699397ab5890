#include "galaxy/galaxy_news.h"

#include <string>

#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/input_stream.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/text_file.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Shows the records of a news file stamped at `since` or later (text before
// the first stamp always); a space from the caller stops it. False when the
// file cannot be opened.
// FIXME: this belongs to the news channel, which has no reader yet; use its
// reader once it has one.
bool ShowNewsSince(const std::string& file, DateTime since)
{
    TextFileReader reader;
    if (!reader.Open(file))
        return false;
    UserStream& out = Caller();
    out << ColorPair(7);
    bool showing = true;
    while (reader.Good()) {
        const String line = reader.ReadLine();
        if (line.empty() && reader.AtEnd())
            break;
        if (Keys().KeyWaiting() && Keys().GetKey() == ' ')
            break;
        if (StartsWith(line, "#date")) {
            showing = TextToNumber(Substring(line, 6)) >= since;
        } else if (showing) {
            WriteColorCoded(out, line);
            out << "\n";
        }
    }
    out << ColorPair(7);
    return true;
}

// The day a key picks: 0-9, -1 to quit, -2 for a key that is ignored.
int DayForKey(int key)
{
    if (key >= '0' && key <= '9')
        return key - '0';
    if (key == kEnterKey || key == kEscapeKey || key == 'Q' || key == 'q' || key == 0)
        return -1;
    return -2;
}

} // namespace

std::string NewsFileOfDay(int day)
{
    std::string name = "NEWS/NEWS0.MSG";
    name[9] = static_cast<char>('0' + day);
    return name;
}

void ShowNewNews(Empire& empire)
{
    Caller() << "New news since " << DateTimeText(empire.newsSeenTime) << ":\n";
    for (int day = 9; day >= 0; --day)
        (void)ShowNewsSince(NewsFileOfDay(day), empire.newsSeenTime);
    empire.newsSeenTime = Now();
}

void ShowDailyNews()
{
    UserStream& out = Caller();
    out << "See news from how many days ago?  " << BracketColor() << "[" << NormalColor
        << "0=Today, or 1-9" << BracketColor() << "]" << NormalColor << "  ";
    int day = -2;
    while (day == -2)
        day = DayForKey(Keys().GetKey());
    if (day < 0) {
        out << InputColor << "Quit" << NormalColor << "\n";
        return;
    }
    out << InputColor << day << " day" << (day == 1 ? "" : "s") << NormalColor << "\n";
    if (!ShowNewsSince(NewsFileOfDay(day), 0))
        out << "The news file from " << day << " days ago is missing.\n";
}

} // namespace qel
