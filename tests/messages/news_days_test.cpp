// A day's news read back as paragraphs: the items the game laid out for
// the screen joined again, in the colours they were written in.
#include "messages/news_days.h"

#include <gtest/gtest.h>

#include <sstream>

#include "messages/news_stream.h"

namespace qel {
namespace {

// The lines of a news file holding the records of `lines`, as the game
// stores them (each stamped in turn from 100).
std::vector<std::string> StoredLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> file;
    int stamp = 100;
    for (const std::string& line : lines) {
        file.push_back("#date " + std::to_string(stamp++));
        std::istringstream record(NewsRecordText(line));
        for (std::string text; std::getline(record, text);)
            file.push_back(text);
    }
    return file;
}

std::string Repeat(const std::string& word, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i ? " " : "") + word;
    return text;
}

// Items longer than a screen line come back whole, however the layout cut
// them: at blanks, hard inside a word, or at a colour code.
TEST(NewsDays, ItemsAreJoinedAgainFromTheirScreenLines)
{
    struct Case {
        std::string stored;
        std::string text;
    };
    const Case cases[] = {
        {"Short item.", "Short item."},
        {Repeat("galaxy", 30), Repeat("galaxy", 30)},
        {std::string(40, 'a') + "^\\0F" + std::string(60, 'b'), std::string(40, 'a') + std::string(60, 'b')},
    };
    for (const Case& c : cases) {
        const NewsDay day = ParseNewsDay(StoredLines({c.stored}));
        ASSERT_EQ(day.paragraphs.size(), 1u) << c.stored;
        EXPECT_EQ(day.paragraphs[0].kind, NewsParagraph::Kind::Item);
        EXPECT_EQ(day.paragraphs[0].Text(), c.text);
    }
}

TEST(NewsDays, ColoursMastheadsRulesAndStamps)
{
    const NewsDay day = ParseNewsDay(StoredLines({
        "\\^\\0E   The Galactic Star          ",
        "\\" + std::string(75, '_'),
        "",
        "^\\0FZorg^\\07 raided ^\\0CRed Pirates^\\07.",
    }));
    EXPECT_EQ(day.firstStamp, 100);
    EXPECT_EQ(day.lastStamp, 103);
    ASSERT_EQ(day.paragraphs.size(), 3u);
    EXPECT_EQ(day.paragraphs[0].kind, NewsParagraph::Kind::Heading);
    EXPECT_EQ(day.paragraphs[0].Text(), "The Galactic Star");
    EXPECT_EQ(day.paragraphs[1].kind, NewsParagraph::Kind::Rule);
    const NewsParagraph& item = day.paragraphs[2];
    ASSERT_EQ(item.runs.size(), 4u) << item.Text();
    const std::pair<int, const char*> runs[] = {{15, "Zorg"}, {7, " raided "}, {12, "Red Pirates"}, {7, "."}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(item.runs[i].color, runs[i].first) << i;
        EXPECT_EQ(item.runs[i].text, runs[i].second) << i;
    }
}

} // namespace
} // namespace qel
