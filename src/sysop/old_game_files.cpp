#include "sysop/old_game_files.h"

#include "galaxy/galaxy_news.h"
#include "messages/news_stream.h"
#include "platform/files.h"
#include "storage/stream_file.h"
#include "terminal/date_time.h"

namespace qel {

void DeleteDailyNews()
{
    for (int day = 0; day <= 9; ++day)
        (void)RemoveFile(NewsFileOfDay(day));
}

namespace {

// A heading line is marked by a leading backslash, which must reach the news
// as it is: a translation would take it away.
void Heading(NewsStream& news, ColorPair color, std::string_view text)
{
    news << color;
    news.PutUntranslated("\\");
    news << text;
}

} // namespace

void WriteResetNews()
{
    NewsStream& news = TheNews();
    std::string masthead = "   The Galactic Times";
    masthead.resize(61, ' ');
    Heading(news, ColorPair(14), masthead);
    news << ColorPair(7) << DateTimeText(Today()) << "\n";
    Heading(news, ColorPair(9), std::string(75, '_'));
    news << "\n\n" << NormalColor << "The game was reset.\n";
}

void EmptyOldGameStreams()
{
    // A sweep that keeps nothing leaves an empty stream behind.
    for (const char* stream : kOldGameStreams) {
        StreamFile sweep;
        sweep.Open(stream);
        (void)sweep.Close();
    }
}

} // namespace qel
