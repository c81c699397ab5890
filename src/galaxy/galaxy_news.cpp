/*
 * Shows a caller the news in two ways: everything since a given time, across ten daily files, or a
 * single day picked by key. Both go through ShowNewsSince, which ties the reader to the caller's
 * screen and keys, so the views differ only in the files and the start time they pass.
 */
#include "galaxy/galaxy_news.h"

#include <string>

#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/input_stream.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

bool ShowNewsSince(const std::string& file, DateTime since)
{
    return ShowNews(Caller(), &Keys(), file, since);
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

DateTime ShowNewNews(DateTime seen)
{
    Caller() << "New news since " << DateTimeText(seen) << ":\n";
    // The result is dropped, so a day without a file does not stop the run towards today.
    for (int day = 9; day >= 0; --day)
        (void)ShowNewsSince(NewsFileOfDay(day), seen);
    return Now();
}

void ShowDailyNews()
{
    UserStream& out = Caller();
    out << "See news from how many days ago?  " << BracketColor() << "[" << NormalColor
        << "0=Today, or 1-9" << BracketColor() << "]" << NormalColor << "  ";
    // -2 asks again until a digit or a quitting key comes; a key of 0 also quits, which ends the
    // loop.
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
